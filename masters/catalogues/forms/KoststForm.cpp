/*
 * Builds the window for editing one cost centre, with each input bound to a column of a single
 * database row. The constructor does all the work: it opens the row, lays out the fields, adds the
 * folder tree and ends with init(), whose result geoeffnet() reports. Fields are bound through
 * binder() to the alias of the opened row, so the row has to be open before the first field is
 * created. If it can't be opened, the constructor stops early and the public widget pointers stay
 * null.
 */
#include "masters/catalogues/forms/KoststForm.h"

#include "masters/catalogues/forms/Katalogform.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>
#include <QGroupBox>

namespace mivo::masters::catalogues {

namespace {
namespace K = mivo::fields::kostst;
// Besides column names this converts captions such as "Kürzel", so the bytes must be read as UTF-8
// to keep the umlauts.
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

KoststForm::KoststForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("kostst"));
    setWindowTitle(QStringLiteral("Kostenstelle"));
    const QString alias = n(K::kTable);
    // After this return geoeffnet_ is still false, which is how the opener learns that the form
    // must not be shown.
    if (!openMainRecord(alias, n(K::kos_nid), nid, QStringLiteral("Kostenstelle nicht gefunden")))
        return;
    const qint64 id = session().cursor(alias)->id();

    Feldzeilen f(*this, alias);
    nummer = f.box(QStringLiteral("Kostenstelle-Nr"), K::kos_nr, 10);
    bezeichnung = f.box(QStringLiteral("Bezeichnung"), K::kos_cbez, 50);

    // What time recording and the lists read of a cost centre, apart from number and name.
    auto* gruppe = new QGroupBox(QStringLiteral("Zeiterfassung"), this);
    auto* g = new QGridLayout(gruppe);
    int zeile = 0;
    g->addWidget(new ui::BaseLabel(QStringLiteral("Art"), gruppe), zeile, 0);
    art = new ui::BaseCombo(gruppe);
    art->setObjectName(n(K::kos_ntyp));
    // Captions and stored values are paired by position, so both lists need the same length, here
    // 13. The numbers in the last captions are not the stored values: "weitere Abwesenheit (17)"
    // stores 10, (18) stores 11 and (19) stores 14, as 12 and 13 are skipped.
    art->setRowSource({QStringLiteral("Kostenstelle"), QStringLiteral("Standard-Kostenstelle"), QStringLiteral("Urlaub"),
                       QStringLiteral("Überstundenausgleich"), QStringLiteral("Krank"), QStringLiteral("Arztbesuch"),
                       QStringLiteral("Schule"), QStringLiteral("unbezahlter Urlaub"), QStringLiteral("Sonderurlaub"),
                       QStringLiteral("Lehrgang"), QStringLiteral("weitere Abwesenheit (17)"),
                       QStringLiteral("weitere Abwesenheit (18)"), QStringLiteral("weitere Abwesenheit (19)")},
                      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14});
    binder().bind(*art, alias, n(K::kos_ntyp));
    g->addWidget(art, zeile++, 1);
    const std::pair<const char*, const char*> texte[] = {{"Farbe", K::kos_ncolor},
                                                         {"Kürzel", K::kos_ckz},
                                                         {"Lohnart SBS", K::kos_csbs},
                                                         {"Lohnart SBS 2", K::kos_csbs2}};
    for (const auto& [text, feld] : texte) {
        g->addWidget(new ui::BaseLabel(n(text), gruppe), zeile, 0);
        auto* b = new ui::BaseTextBox(gruppe);
        b->setObjectName(n(feld));
        binder().bind(*b, alias, n(feld));
        g->addWidget(b, zeile++, 1);
        // The table's order becomes the index in weitere: 0 is the colour, 1 the short code, 2 and
        // 3 the wage types. Reordering the table shifts them.
        weitere.push_back(b);
    }
    const std::pair<const char*, const char*> flags[] = {{"Kein Zuschlag", K::kos_lkeinzuschlag},
                                                         {"vom Urlaub abziehen", K::kos_lurlaub},
                                                         {"von Überstunden abziehen", K::kos_lubstd},
                                                         {"Unbezahlt", K::kos_lubz}};
    for (const auto& [text, feld] : flags) {
        auto* c = new ui::BaseCheckBox(n(text), gruppe);
        c->setObjectName(n(feld));
        binder().bind(*c, alias, n(feld));
        g->addWidget(c, zeile++, 1);
        merkmale.push_back(c);
    }
    f.layout()->addWidget(gruppe, f.zeile(), 0, 1, 2);
    f.weiter();

    ordner = feldUndOrdner(*this, f.layout(), kTyp, id, nkat, std::move(rights));
    geoeffnet_ = init();
}

}  // namespace mivo::masters::catalogues
