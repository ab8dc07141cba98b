-- Tables of an access-control installation, as a new installation provides them.
-- The program itself adds `cihazlar`.`aktif`, `cihazlar`.`denemesayisi` and the table
-- `version` on its first start (its schema upgrade), so they are not created here.
--
-- Defaults chosen for columns whose default the program relies on:
--   kapi_yetkileri day columns (pazartesi..pazar): 0, a plan number no `gunler` row has,
--     so a new authority row allows nothing by day plan until a plan is chosen
--     (its always-allow flag, set to 1 for new rows, still lets the group pass).
--   users: `yetki` 1 (full authority) so that the first user, which the program adds to
--     an empty `users` table with only its name, password and device right, can run
--     the site; the single right flags 0; the "all" scope flags 1 (no restriction);
--     `programyetkisi` 0 (a watching station); scope lists "All", as text of any length
--     (a list of many ids is stored whole; the users window refuses one that an older
--     255-character column could not hold).
-- Card numbers are compared as text exactly as the devices deliver them.

SET NAMES utf8mb4;

CREATE TABLE IF NOT EXISTS kodlar_sirket (
  id bigint NOT NULL AUTO_INCREMENT,
  aciklama varchar(30) NOT NULL DEFAULT '',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS kodlar_departman (
  id bigint NOT NULL AUTO_INCREMENT,
  aciklama varchar(30) NOT NULL DEFAULT '',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS kodlar_bolum (
  id bigint NOT NULL AUTO_INCREMENT,
  aciklama varchar(30) NOT NULL DEFAULT '',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS personel_kartlari (
  id int NOT NULL AUTO_INCREMENT,
  kartno varchar(20) NOT NULL DEFAULT '',
  adi varchar(30) DEFAULT '',
  soyadi varchar(30) DEFAULT '',
  unvani varchar(40) DEFAULT '',
  sirket_kod bigint DEFAULT 0,
  departman_kod bigint DEFAULT 0,
  bolum_kod bigint DEFAULT 0,
  grup_kod int DEFAULT 0,
  giristarihi date DEFAULT NULL,
  cikistarihi date DEFAULT NULL,
  personelresmi mediumblob,
  hesap_kod int DEFAULT 0,
  PRIMARY KEY (id),
  KEY kartno (kartno),
  KEY kapsam (sirket_kod, departman_kod, bolum_kod, grup_kod)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS ozel_izinler (
  id int NOT NULL AUTO_INCREMENT,
  personel_id int NOT NULL DEFAULT 0,
  cihaz int NOT NULL DEFAULT 0,
  tarih date DEFAULT NULL,
  basla_saat time DEFAULT NULL,
  bitis_saat time DEFAULT NULL,
  adet int NOT NULL DEFAULT 0,
  parmakiziyetki tinyint NOT NULL DEFAULT 1,
  kartyetki tinyint NOT NULL DEFAULT 1,
  sifreyetki tinyint NOT NULL DEFAULT 1,
  PRIMARY KEY (id),
  KEY kisi_gun (personel_id, tarih, cihaz)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS gruplar (
  id int NOT NULL AUTO_INCREMENT,
  grup_adi varchar(50) DEFAULT '',
  grup_yetkisi int DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS kapi_yetkileri (
  id int NOT NULL AUTO_INCREMENT,
  cihazno int NOT NULL DEFAULT 0,
  grup_id int NOT NULL DEFAULT 0,
  herzamanyetki tinyint NOT NULL DEFAULT 0,
  parmakiziyetki tinyint NOT NULL DEFAULT 0,
  kartyetki tinyint NOT NULL DEFAULT 0,
  sifreyetki tinyint NOT NULL DEFAULT 0,
  pazartesi int NOT NULL DEFAULT 0,
  sali int NOT NULL DEFAULT 0,
  carsamba int NOT NULL DEFAULT 0,
  persembe int NOT NULL DEFAULT 0,
  cuma int NOT NULL DEFAULT 0,
  cumartesi int NOT NULL DEFAULT 0,
  pazar int NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY cihaz_grup (cihazno, grup_id),
  KEY grup (grup_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS gunler (
  id int NOT NULL AUTO_INCREMENT,
  gun_adi varchar(50) DEFAULT '',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS gun_detay (
  id int NOT NULL AUTO_INCREMENT,
  gun_id int NOT NULL DEFAULT 0,
  basla time DEFAULT NULL,
  bitis time DEFAULT NULL,
  adet int NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY plan_saat (gun_id, basla)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cihazlar (
  id int NOT NULL AUTO_INCREMENT,
  cihazno int NOT NULL DEFAULT 0,
  cihazadi varchar(50) DEFAULT '',
  cihazadres int DEFAULT 0,
  giris_cikis int DEFAULT 1,
  kapi_grubu int DEFAULT 0,
  baglantitipi int DEFAULT 1,
  ipadres varchar(64) DEFAULT '',
  ipport int DEFAULT 4370,
  baudrate int DEFAULT 5,
  portno int DEFAULT 1,
  makineno int DEFAULT 1,
  durum int DEFAULT 2,
  PRIMARY KEY (id),
  KEY cihazno (cihazno),
  KEY cihazadres (cihazadres),
  KEY kapi_grubu (kapi_grubu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS kapi_gruplari (
  id int NOT NULL AUTO_INCREMENT,
  kapi_adi varchar(50) DEFAULT '',
  antipassback tinyint NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS personel_giriscikis (
  id int NOT NULL AUTO_INCREMENT,
  personel_id int NOT NULL DEFAULT 0,
  tarih date DEFAULT NULL,
  saat time DEFAULT NULL,
  giris_izin int NOT NULL DEFAULT 0,
  cihaz int NOT NULL DEFAULT 0,
  kapi int NOT NULL DEFAULT 0,
  giris_cikis int NOT NULL DEFAULT 0,
  girisplan_tip int NOT NULL DEFAULT 0,
  girisplan_id int NOT NULL DEFAULT 0,
  ellegiris tinyint NOT NULL DEFAULT 0,
  mesaj int NOT NULL DEFAULT 0,
  gecis_tip int NOT NULL DEFAULT 0,
  gunplan_id int DEFAULT 0,
  PRIMARY KEY (id),
  KEY kisi_zaman (personel_id, tarih, saat, id, cihaz, giris_cikis),
  KEY plan_gun (girisplan_tip, girisplan_id, tarih, giris_izin),
  KEY gun_saat (tarih, saat),
  KEY cihaz_gun (cihaz, tarih),
  -- The access reports read these alone, without the rows: by person, and by date.
  KEY rapor_kisi (personel_id, tarih, saat, giris_izin, gecis_tip, giris_cikis, kapi, cihaz),
  KEY rapor_gun (tarih, saat, personel_id, giris_izin, gecis_tip, giris_cikis, kapi, cihaz,
                 gunplan_id, girisplan_tip, girisplan_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS hareketler (
  id int NOT NULL AUTO_INCREMENT,
  kartno varchar(20) DEFAULT '',
  isim varchar(80) DEFAULT '',
  tarih date DEFAULT NULL,
  saat time DEFAULT NULL,
  kapi_id int DEFAULT NULL,
  cihaz int DEFAULT NULL,
  gecisdurum int DEFAULT NULL,
  durummesaj int DEFAULT NULL,
  giris_cikis int DEFAULT NULL,
  gecis_tip int DEFAULT NULL,
  PRIMARY KEY (id),
  KEY gun_saat (tarih, saat)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS ziyaretci_bilgileri (
  id int NOT NULL AUTO_INCREMENT,
  kimlikno varchar(20) DEFAULT '',
  adisoyadi varchar(50) DEFAULT '',
  firma varchar(50) DEFAULT '',
  telefon varchar(20) DEFAULT '',
  cep varchar(20) DEFAULT '',
  aciklama varchar(255) DEFAULT '',
  uyari tinyint NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY kimlikno (kimlikno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS ziyaretci_kartlari (
  id int NOT NULL AUTO_INCREMENT,
  kartno varchar(20) DEFAULT '',
  ziyaretci_id int NOT NULL DEFAULT 0,
  ziyaret_edilen int NOT NULL DEFAULT 0,
  tarih_basla datetime DEFAULT NULL,
  tarih_bitis datetime DEFAULT NULL,
  cikis_durum int NOT NULL DEFAULT 0,
  kartiade tinyint NOT NULL DEFAULT 0,
  aciklama varchar(255) DEFAULT '',
  PRIMARY KEY (id),
  KEY kartno (kartno),
  KEY ziyaretci (ziyaretci_id),
  KEY basla (tarih_basla),
  -- The visitor desk lists the visitors inside (or out) newest first.
  KEY durum_basla (cikis_durum, tarih_basla)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS kartlar (
  id int NOT NULL AUTO_INCREMENT,
  kartno varchar(20) DEFAULT '',
  durum int NOT NULL DEFAULT 0,
  ziyaretno int NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY kartno (kartno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS z_kapiyetkileri (
  id int NOT NULL AUTO_INCREMENT,
  ziyaret_id int NOT NULL DEFAULT 0,
  cihazno int NOT NULL DEFAULT 0,
  izin tinyint NOT NULL DEFAULT 0,
  basla time DEFAULT NULL,
  bitis time DEFAULT NULL,
  PRIMARY KEY (id),
  KEY ziyaret_cihaz (ziyaret_id, cihazno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS ziyaretci_giriscikis (
  id int NOT NULL AUTO_INCREMENT,
  ziyaret_id int NOT NULL DEFAULT 0,
  ziyaretci_id int NOT NULL DEFAULT 0,
  kartno varchar(20) DEFAULT '',
  tarih date DEFAULT NULL,
  saat time DEFAULT NULL,
  giris_izin int NOT NULL DEFAULT 0,
  cihaz int NOT NULL DEFAULT 0,
  kapi int NOT NULL DEFAULT 0,
  giris_cikis int NOT NULL DEFAULT 0,
  ellegiris tinyint NOT NULL DEFAULT 0,
  mesaj int NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY ziyaret (ziyaret_id),
  -- The access-times window pages through a visit's or a visitor's passages in time order.
  KEY ziyaret_zaman (ziyaret_id, tarih, saat, id),
  KEY ziyaretci_zaman (ziyaretci_id, tarih, saat, id),
  KEY gun_saat (tarih, saat),
  KEY cihaz_gun (cihaz, tarih)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS users (
  id int NOT NULL AUTO_INCREMENT,
  kullanici varchar(30) DEFAULT '',
  sifre varchar(50) DEFAULT '',
  yetki int NOT NULL DEFAULT 1,
  programyetkisi int NOT NULL DEFAULT 0,
  perkart tinyint NOT NULL DEFAULT 0,
  kapiayar tinyint NOT NULL DEFAULT 0,
  grupgecisyetki tinyint NOT NULL DEFAULT 0,
  kullanicilar tinyint NOT NULL DEFAULT 0,
  peresitle tinyint NOT NULL DEFAULT 0,
  raporlar tinyint NOT NULL DEFAULT 0,
  sirkettanim tinyint NOT NULL DEFAULT 0,
  departmantanim tinyint NOT NULL DEFAULT 0,
  bolumtanim tinyint NOT NULL DEFAULT 0,
  pdksaktar tinyint NOT NULL DEFAULT 0,
  ozel_izin_yetkisi tinyint NOT NULL DEFAULT 0,
  mudahale_yetkisi tinyint NOT NULL DEFAULT 0,
  gunluk_plan_yetkisi tinyint NOT NULL DEFAULT 0,
  ziyaretcitakip tinyint NOT NULL DEFAULT 0,
  tumsirket tinyint NOT NULL DEFAULT 1,
  tumdepartman tinyint NOT NULL DEFAULT 1,
  tumbolum tinyint NOT NULL DEFAULT 1,
  tumgrup tinyint NOT NULL DEFAULT 1,
  sirketyetki text DEFAULT 'All',
  departmanyetki text DEFAULT 'All',
  bolumyetki text DEFAULT 'All',
  grupyetki text DEFAULT 'All',
  PRIMARY KEY (id),
  KEY kullanici (kullanici)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
