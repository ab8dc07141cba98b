#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class Database;

// A visit: a row of `ziyaretci_kartlari`.
struct Ziyaret
{
    static constexpr int kYeni = -5; // `current_visit_id` of a visit not saved yet

    int id = kYeni;
    QString kartno;
    int ziyaretciId = 0;
    int ziyaretEdilen = 0; // `personel_kartlari.id` of the visited person
    QDateTime tarihBasla;
    QDateTime tarihBitis; // invalid while the visit is open (the box is empty)
    int cikisDurum = 0;   // 0 inside, 1 exited
    int kartiade = 0;     // 0 not returned, 1 returned
    QString aciklama;

    bool yeni() const { return id == kYeni; }
};

// A visitor: a row of `ziyaretci_bilgileri`, identified by (`kimlikno`, `adisoyadi`).
struct Ziyaretci
{
    int id = 0;
    QString kimlikno;
    QString adisoyadi;
    QString firma;
    QString telefon;
    QString cep;
    QString aciklama;
};

// A visit's permission at one device: a row of `z_kapiyetkileri`.
struct KapiIzni
{
    int cihazno = 0;
    int ziyaretId = Ziyaret::kYeni;
    int izin = 0; // 1 the visit's card may pass the device
    QTime basla;
    QTime bitis;
    int tabloId = 0; // the row's own id once stored
};

// A person that may be visited, as the visited-person lists show them.
struct ZiyaretEdilen
{
    int id = 0;
    QString adi;
    QString soyadi;
    qint64 sirketKod = 0;
    qint64 departmanKod = 0;
};

// A code of `kodlar_sirket` or `kodlar_departman`.
struct Kod
{
    qint64 id = 0;
    QString aciklama;
};

// `DoFilter`: the persons of `sirket` and `departman` (0: any).
QList<ZiyaretEdilen> ziyaretEdilenleriSuz(const QList<ZiyaretEdilen> &kisiler, qint64 sirket,
                                          qint64 departman);

// What the visit window writes: the visit with its card, visitor and door permissions,
// finishing it, returning its card and deleting it. Every value is bound. Each operation
// runs in one transaction, so a failure part way leaves the visit and the cards as they
// were: a card is never lent to two visits, nor marked free while a visit holds it.
class ZiyaretIslemleri
{
public:
    explicit ZiyaretIslemleri(Database &db) : m_db(db) {}

    // The database's reason for the last failure.
    QString hata() const { return m_hata; }

    std::optional<Ziyaret> oku(int id);
    // The visitor `id`; empty fields (and id 0) when there is none.
    Ziyaretci ziyaretciOku(int id);
    // One permission per device for a new visit: not allowed, 00:00 to 23:59.
    QList<KapiIzni> yeniIzinler();
    // The stored permissions of a visit, one per device.
    QList<KapiIzni> izinler(int ziyaretId);

    // The save: reopens an exited visit whose finish moment was cleared, stores the visit
    // (a new one gets its id), exchanges the card when it differs from `tutulanKart`,
    // stores the visitor of the boxes and links it, and inserts (new visit) or updates the
    // door permissions. On success `ziyaret` and `izinler` are as stored; on failure both
    // are unchanged and nothing is written.
    bool kaydet(Ziyaret &ziyaret, const QString &tutulanKart, const Ziyaretci &kutular,
                QList<KapiIzni> &izinler);
    // Finish visit: exited, card returned, the finish moment `bitis` (or the stored one,
    // or `simdi`), and the card freed when it points to the visit.
    bool bitir(int ziyaretId, const QDateTime &bitis, const QDateTime &simdi);
    // "  Card Returned": returned frees the card when it points to the visit; not returned
    // takes a free card back to the visit so it cannot be lent to another.
    bool kartIade(int ziyaretId, bool iade);
    // Deletes the visit row only; its card, permissions, passages and visitor stay.
    bool sil(int ziyaretId);
    // Deletes a visitor row only; visits keep its id.
    bool ziyaretciSil(int ziyaretciId);

    // Look-ups of the visit window.
    QList<ZiyaretEdilen> ziyaretEdilenler(const QString &kapsamFiltresi);
    QList<Kod> kodlar(const QString &tablo);
    QList<QPair<int, QString>> cihazAdlari();

private:
    template<typename F>
    bool islem(F &&govde);
    bool calistir(const QString &sql, const QVariantList &degerler);
    // The card row, locked until the transaction ends; false when it does not exist.
    bool kartOku(const QString &kartno, int *durum, int *ziyaretno);
    bool kartiBirak(const QString &kartno);
    bool kartiVer(int ziyaretId, const QString &kartno);
    bool ziyaretciyiKaydet(int ziyaretId, const Ziyaretci &kutular);

    Database &m_db;
    QString m_hata;
};
