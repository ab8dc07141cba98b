#pragma once

class PersonelFiltresi;
class QLineEdit;
class QTableView;
class QWidget;

// The read-only list of persons both personnel windows show: "Card No", "Name" and
// "Surname", the other columns hidden, one row chosen at a time.
QTableView *personelGridi(PersonelFiltresi &filtre, QWidget *parent);
// The "Search Personnel" box above it.
QLineEdit *aramaKutusu(QWidget *parent);
