#pragma once

class Database;

// Brings an installation's schema up to what the program needs: the device flags
// `aktif` and `denemesayisi`, the marker table `version` and the indexes below. Each
// step may fail on an upgraded database, which is the expected outcome; nothing is
// reported.
void veritabaniniGuncelle(Database &db);
// Builds the report and visitor-desk indexes that a database made before them lacks;
// run at every connection, also where `version` is already there.
void indeksleriTamamla(Database &db);
