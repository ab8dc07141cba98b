#pragma once

class Database;

// Brings an installation's schema up to what the program needs: the device flags
// `aktif` and `denemesayisi`, the marker table `version`, the report indexes of
// `personel_giriscikis` and the time-ordered indexes of `ziyaretci_giriscikis`. Each step may fail on an upgraded database, which is the
// expected outcome; nothing is reported.
void veritabaniniGuncelle(Database &db);
