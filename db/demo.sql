-- A small demo site: two companies, three departments, three parts, three access
-- groups, day plans, two door groups, three ZK terminals (simulators on loopback,
-- see the README), ten persons, visitor cards and the user root/qzv.
SET NAMES utf8mb4;

INSERT INTO kodlar_sirket (id, aciklama) VALUES (1, 'Tavelnor Holding'), (2, 'Kuzey Lojistik');
INSERT INTO kodlar_departman (id, aciklama) VALUES (1, 'Üretim'), (2, 'İdari İşler'), (3, 'Güvenlik');
INSERT INTO kodlar_bolum (id, aciklama) VALUES (1, 'Montaj'), (2, 'Muhasebe'), (3, 'Nizamiye');

INSERT INTO gruplar (id, grup_adi) VALUES (1, 'Yönetim'), (2, 'Vardiya A'), (3, 'Ziyaret Refakat');

INSERT INTO gunler (id, gun_adi) VALUES (1, 'Mesai 08-18'), (2, 'Vardiya 06-14'), (3, 'Hafta sonu');
INSERT INTO gun_detay (gun_id, basla, bitis, adet) VALUES
  (1, '08:00:00', '18:00:00', 0),
  (2, '06:00:00', '14:00:00', 0),
  (2, '14:00:00', '14:30:00', 20),
  (3, '09:00:00', '13:00:00', 10);

INSERT INTO kapi_gruplari (id, kapi_adi, antipassback) VALUES (1, 'Ana Giriş', 1), (2, 'Depo', 0);

INSERT INTO cihazlar (cihazno, cihazadi, cihazadres, giris_cikis, kapi_grubu, baglantitipi,
                      ipadres, ipport, baudrate, portno, makineno, durum) VALUES
  (1, 'Ana Giriş Turnike', 1, 1, 1, 1, '127.0.0.1', 4370, 5, 1, 1, 2),
  (2, 'Ana Çıkış Turnike', 2, 2, 1, 1, '127.0.0.1', 4371, 5, 1, 1, 2),
  (3, 'Depo Kapısı', 3, 1, 2, 1, '127.0.0.1', 4372, 5, 1, 1, 2);

-- Management passes everywhere at any time; shift A by day plan; escorts only at the main gate.
INSERT INTO kapi_yetkileri (cihazno, grup_id, herzamanyetki, parmakiziyetki, kartyetki, sifreyetki,
                            pazartesi, sali, carsamba, persembe, cuma, cumartesi, pazar) VALUES
  (1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0),
  (2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0),
  (3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0),
  (1, 2, 0, 1, 1, 0, 2, 2, 2, 2, 2, 3, 0),
  (2, 2, 0, 1, 1, 0, 2, 2, 2, 2, 2, 3, 0),
  (3, 2, 0, 1, 1, 0, 2, 2, 2, 2, 2, 0, 0),
  (1, 3, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0),
  (2, 3, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0),
  (3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

INSERT INTO personel_kartlari (id, kartno, adi, soyadi, unvani, sirket_kod, departman_kod, bolum_kod,
                               grup_kod, giristarihi, cikistarihi) VALUES
  (1, '00001', 'Ayşe', 'Yılmaz', 'Genel Müdür', 1, 2, 2, 1, '2015-01-05', NULL),
  (2, '00002', 'Mehmet', 'Demir', 'Muhasebe Şefi', 1, 2, 2, 1, '2017-03-01', NULL),
  (3, '00003', 'Zeynep', 'Kaya', 'Operatör', 1, 1, 1, 2, '2019-06-10', NULL),
  (4, '00004', 'Ali', 'Çelik', 'Operatör', 1, 1, 1, 2, '2020-09-14', NULL),
  (5, '00005', 'Fatma', 'Şahin', 'Forklift Operatörü', 2, 1, 1, 2, '2021-02-01', NULL),
  (6, '00006', 'Mustafa', 'Öztürk', 'Güvenlik Görevlisi', 2, 3, 3, 3, '2018-11-20', NULL),
  (7, '00007', 'Emine', 'Arslan', 'Güvenlik Görevlisi', 2, 3, 3, 3, '2022-04-04', NULL),
  (8, '00008', 'Hüseyin', 'Doğan', 'Depo Sorumlusu', 2, 1, 1, 2, '2016-08-08', NULL),
  (9, '00009', 'Elif', 'Koç', 'Stajyer', 1, 2, 2, 2, '2026-01-01', '2026-06-30'),
  (10, '00010', 'İbrahim', 'Kurt', 'Bakım Teknisyeni', 1, 1, 1, 2, '2023-05-15', NULL);

-- Card 90001 is lent to the open visit 1; 90002 was not given back after visit 2.
INSERT INTO kartlar (kartno, durum, ziyaretno) VALUES ('90001', 1, 1), ('90002', 1, 2), ('90003', 0, 0);

INSERT INTO ziyaretci_bilgileri (kimlikno, adisoyadi, firma, telefon, cep, aciklama, uyari) VALUES
  ('11111111110', 'Can Polat', 'Polat Danışmanlık', '0212 555 0101', '0532 555 0101', '', 0);
INSERT INTO ziyaretci_bilgileri (kimlikno, adisoyadi, firma, telefon, cep, aciklama, uyari) VALUES
  ('22222222220', 'Deniz Ak', 'Ak Yazılım', '0216 444 0202', '0533 444 0202', 'Bakım ekibi', 0);

-- Visits, relative to the time the demo is loaded: Can Polat is inside, Deniz Ak left
-- without giving card 90002 back, and Can Polat's visit of yesterday is over.
INSERT INTO ziyaretci_kartlari (id, kartno, ziyaretci_id, ziyaret_edilen, tarih_basla, tarih_bitis,
                                cikis_durum, kartiade, aciklama) VALUES
  (1, '90001', 1, 1, NOW() - INTERVAL 2 HOUR, NULL, 0, 0, 'Proje toplantısı'),
  (2, '90002', 2, 10, NOW() - INTERVAL 5 HOUR, NOW() - INTERVAL 3 HOUR, 1, 0, 'Klima bakımı'),
  (3, '90003', 1, 2, NOW() - INTERVAL 1 DAY, NOW() - INTERVAL 20 HOUR, 1, 1, '');
INSERT INTO z_kapiyetkileri (ziyaret_id, cihazno, izin, basla, bitis) VALUES
  (1, 1, 1, '08:00:00', '18:00:00'), (1, 2, 1, '08:00:00', '18:00:00'), (1, 3, 0, '00:00:00', '23:59:00'),
  (2, 1, 1, '08:00:00', '18:00:00'), (2, 2, 1, '08:00:00', '18:00:00'), (2, 3, 1, '09:00:00', '12:00:00'),
  (3, 1, 1, '00:00:00', '23:59:00'), (3, 2, 1, '00:00:00', '23:59:00'), (3, 3, 0, '00:00:00', '23:59:00');

-- Passages of the visitor cards: Can Polat in and out yesterday and in today, refused at
-- the store; Deniz Ak in and out.
INSERT INTO ziyaretci_giriscikis (ziyaret_id, ziyaretci_id, kartno, tarih, saat, giris_izin,
                                  cihaz, kapi, giris_cikis, mesaj) VALUES
  (3, 1, '90003', DATE(NOW() - INTERVAL 1 DAY + INTERVAL 5 MINUTE),
   TIME_FORMAT(NOW() - INTERVAL 1 DAY + INTERVAL 5 MINUTE, '%H:%i:00'), 1, 1, 1, 1, 1),
  (3, 1, '90003', DATE(NOW() - INTERVAL 20 HOUR - INTERVAL 5 MINUTE),
   TIME_FORMAT(NOW() - INTERVAL 20 HOUR - INTERVAL 5 MINUTE, '%H:%i:00'), 1, 2, 1, 2, 1),
  (1, 1, '90001', DATE(NOW() - INTERVAL 110 MINUTE),
   TIME_FORMAT(NOW() - INTERVAL 110 MINUTE, '%H:%i:00'), 1, 1, 1, 1, 1),
  (1, 1, '90001', DATE(NOW() - INTERVAL 60 MINUTE),
   TIME_FORMAT(NOW() - INTERVAL 60 MINUTE, '%H:%i:00'), 2, 3, 2, 1, 3),
  (2, 2, '90002', DATE(NOW() - INTERVAL 290 MINUTE),
   TIME_FORMAT(NOW() - INTERVAL 290 MINUTE, '%H:%i:00'), 1, 1, 1, 1, 1),
  (2, 2, '90002', DATE(NOW() - INTERVAL 185 MINUTE),
   TIME_FORMAT(NOW() - INTERVAL 185 MINUTE, '%H:%i:00'), 1, 2, 1, 2, 1);

INSERT INTO users (kullanici, sifre, yetki, programyetkisi, sirketyetki, departmanyetki, bolumyetki,
                   grupyetki) VALUES ('root', 'qzv', 1, 1, 'All', 'All', 'All', 'All');
