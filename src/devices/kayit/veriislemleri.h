#pragma once

#include <QString>

class Dataset;

// What a record navigator does to a dataset whose changes wait in the model until they
// are posted: telling new and changed rows, posting, and deleting a row.
namespace VeriIslemleri {

// The row was inserted and is not stored yet.
bool yeniSatirMi(const Dataset &veri, int satir);
// The row holds changes that are not stored yet (a new row always does).
bool degistiMi(const Dataset &veri, int satir);
// Stores every pending change; false with the database's reason in `hata`.
bool kaydet(Dataset &veri, QString *hata);
// Deletes the row now; a row that was never stored is just dropped. The grids post a row
// as soon as the operator leaves it, so no other row waits to be stored with it.
bool satiriSil(Dataset &veri, int satir, QString *hata);

} // namespace VeriIslemleri
