/*
 * Fills either a tab bar or a combo box from a cursor of cost types and reads the chosen id back
 * from it. The ids travel as tab or item data, so reading needs no cursor. The hidden state of the
 * two controls is what links both functions: the first sets it, the second decides by it.
 */
#include "articles/bom/forms/Kostenartenwahl.h"

#include "articles/bom/Zeilenliste.h"
#include "platform/db/Cursor.h"
#include "schema/Fields.h"

#include <QComboBox>
#include <QTabBar>

namespace mivo::articles::bom {

namespace grp = fields::stugrp;

namespace {
QString n(const char* feld) { return QString::fromLatin1(feld); }
}  // namespace

void kostenartenZeigen(const db::Cursor& c, int anzahl, QTabBar& seiten, QComboBox& liste) {
    // Emptying and refilling move the current entry and send change signals, so a page listening
    // to them has to ignore them during this call.
    while (seiten.count() > 0)
        seiten.removeTab(0);
    liste.clear();
    const int name = c.fieldIndex(n(grp::grp_cbez)), id = c.fieldIndex(n(grp::grp_nid));
    // The caller's count decides, not the number of rows in the cursor.
    const bool alsListe = anzahl > kKostenartSeiten;
    if (alsListe) {
        for (int r = 0; r < c.rowCount(); ++r)
            liste.addItem(c.value(r, name).toString().trimmed(), c.value(r, id).toInt());
        // With no rows this is -1, no choice, and gezeigteKostenart then returns `sonst`.
        liste.setCurrentIndex(liste.count() - 1);
    } else {
        QFont f = seiten.font();
        f.setPointSize(7);
        seiten.setFont(f);
        seiten.addTab(QStringLiteral("Gesamt"));
        seiten.setTabData(0, kGesamt);
        for (int r = 0; r < c.rowCount(); ++r) {
            const QString text = c.value(r, name).toString().trimmed();
            const int t = seiten.addTab(text);
            seiten.setTabToolTip(t, text);
            seiten.setTabData(t, c.value(r, id).toInt());
        }
    }
    seiten.setVisible(!alsListe);
    liste.setVisible(alsListe);
}

qint64 gezeigteKostenart(const QTabBar& seiten, const QComboBox& liste, qint64 sonst) {
    // isHidden, not isVisible: on a page not yet on screen the control is not visible, yet its
    // choice must already be readable.
    if (!seiten.isHidden() && seiten.count() > 0)
        return seiten.tabData(seiten.currentIndex()).toLongLong();
    if (!liste.isHidden() && liste.currentIndex() >= 0)
        return liste.currentData().toLongLong();
    return sonst;
}

}  // namespace mivo::articles::bom
