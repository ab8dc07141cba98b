/*
 * Works out the enabled flags of the weekday and day plan controls from the plan right and the
 * always-allow box, returning a new copy each time.
 */
#include "gundurumu.h"

GunDurumu GunDurumu::planYetkisiyle(bool gunlukPlanYetkisi)
{
    // gunler and planKutusu keep their default true here; herzamanIle sets them later.
    GunDurumu durum;
    durum.planGezginleri = gunlukPlanYetkisi;
    durum.planDuzenleme = gunlukPlanYetkisi;
    return durum;
}

GunDurumu GunDurumu::herzamanIle(bool herzaman, bool gunlukPlanYetkisi) const
{
    GunDurumu durum = *this;
    if (herzaman) {
        durum.gunler = false;
        durum.planGezginleri = false;
        durum.planKutusu = false;
    } else {
        durum.gunler = true;
        if (gunlukPlanYetkisi) {
            durum.planGezginleri = true;
            durum.planKutusu = true;
        }
    }
    return durum;
}
