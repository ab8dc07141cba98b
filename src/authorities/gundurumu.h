#pragma once

// Which weekday and day-plan controls of the authorities window are enabled. The day
// plans are shared by every group and device, so only a user with the right "Daily Plans"
// (`gunluk_plan_yetkisi`) changes them; the weekday lists mean nothing while the
// authority allows access at any time.
struct GunDurumu
{
    bool gunler = true;         // the "Days" box with its seven lists and labels
    bool planGezginleri = true; // the navigators of the day plans and of their time windows
    bool planKutusu = true;     // the "Daily Access Time Settings" box
    bool planDuzenleme = true;  // editing day plans and time windows in their grids

    // When the window is made: the right decides the navigators and the editing.
    static GunDurumu planYetkisiyle(bool gunlukPlanYetkisi);
    // `gunbox_goster`, run when the window is shown and whenever "Allow Access Everytime"
    // changes: checked closes the weekday lists and the day plans; unchecked opens the
    // lists, and the day plans only with the right (without it they stay as they were).
    GunDurumu herzamanIle(bool herzaman, bool gunlukPlanYetkisi) const;
};
