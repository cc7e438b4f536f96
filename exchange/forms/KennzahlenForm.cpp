/*
 * Builds a scrollable grid of read-only figure fields, fills it from one evaluation and opens the
 * list of entries behind a figure. The constructor, OK, the option handlers and the detail buttons
 * all run auswerten(), which reads the controls through auswahl(), keeps the result in werte_ and
 * has zeigen() write it into the fields. A detail button then passes the fresh werte_ to a list
 * builder and gives the returned type code to liste(). The list opener is one object shared by the
 * whole process, so it must be installed with setErgebnisliste() before a detail button can show a
 * list.
 */
#include "exchange/forms/KennzahlenForm.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/DataSession.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/hooks/HookCatalog.h"
#include "ui/base/BaseLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace S = statistics;

namespace {

// Built on the first call, so code that runs during static initialisation can use it whatever the
// order of the translation units.
Ergebnisliste& ergebnisliste() {
    static Ergebnisliste oeffnen;
    return oeffnen;
}
// The lambda tests the opener when it is called, so an opener installed after this declaration is
// still noticed.
const hooks::Declaration kHooks("exchange::forms", {{"ergebnisliste", [] { return static_cast<bool>(ergebnisliste()); }}});

// The order is fixed by the section number k, which counts from 1 and reads entry k - 1. Sections
// 6 and 7 get date options further down, so moving an entry would put those options under the
// wrong title.
const char* const kAbschnitte[S::kAbschnitte] = {"Aufträge / Fertigung", "Lieferscheine", "Ausgangsrechnungen",
                                                 "Beschichtungs-Lieferscheine", "Gutschriften", "Eingangsrechnungen",
                                                 "Eingangsgutschriften"};
// Entry p labels row p + 1 and must keep the order of S::kPeriodenbuchstaben and of the second
// index of werte_.werte.
const char* const kPerioden[S::kPerioden] = {"Heute:", "Gestern:", "Diese Woche:", "Diesen Monat:", "Dieses Jahr:"};

// The literals contain umlauts and are read as UTF-8; fromLatin1 would turn each umlaut into two
// characters.
QString u(const char* text) { return QString::fromUtf8(text); }

QLineEdit* anzeige(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(90);
    return e;
}

QPushButton* punkte(QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setToolTip(QStringLiteral("Details anzeigen"));
    b->setFixedWidth(28);
    return b;
}

// Creates two exclusive radio buttons with the ids 1 and 2. These ids are also the values stored
// in the settings `val1` and `val2` and passed on in KennzahlAuswahl, so the order of the texts
// must not change.
QButtonGroup* datumsoptionen(QWidget* parent, QLayout* layout, const char* zweite) {
    auto* g = new QButtonGroup(parent);
    int id = 1;
    for (const char* text : {"n. Eingangsdatum", zweite}) {
        auto* knopf = new QRadioButton(u(text), parent);
        g->addButton(knopf, id++);
        layout->addWidget(knopf);
    }
    return g;
}

}  // namespace

// Replaces the opener set before; an empty function brings back the message in liste().
void setErgebnisliste(Ergebnisliste oeffnen) { ergebnisliste() = std::move(oeffnen); }

KennzahlenForm::KennzahlenForm(const ui::FormSetup& setup, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("stats2"));
    setWindowTitle(u("Auswertung Vorgänge"));
    // Neither a close box nor a resizable border.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    auto* aussen = new QVBoxLayout(this);
    auto* rollen = new QScrollArea(this);
    rollen->setWidgetResizable(true);
    aussen->addWidget(rollen);
    auto* innen = new QWidget(rollen);
    rollen->setWidget(innen);
    auto* haupt = new QVBoxLayout(innen);

    auto* oben = new QHBoxLayout;
    oben->addWidget(new ui::BaseLabel(QStringLiteral("Stichtag:"), innen));
    stichtag = new QDateEdit(QDate::currentDate(), innen);
    stichtag->setObjectName(QStringLiteral("stichtag"));
    stichtag->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    stichtag->setCalendarPopup(true);
    oben->addWidget(stichtag);
    ok = new QPushButton(QStringLiteral("OK"), innen);
    oben->addWidget(ok);
    ohneErsteAbschlag = new QCheckBox(u("1. Abschlagsrechnung nicht berücksichtigen"), innen);
    oben->addWidget(ohneErsteAbschlag);
    oben->addStretch(1);
    haupt->addLayout(oben);

    auto* raster = new QGridLayout;
    haupt->addLayout(raster);
    // k counts from 1 because the field names, the handlers and belegListe() take it that way;
    // only the array accesses subtract 1.
    for (int k = 1; k <= S::kAbschnitte; ++k) {
        auto* box = new QGroupBox(u(kAbschnitte[k - 1]), innen);
        auto* g = new QGridLayout(box);
        g->addWidget(new ui::BaseLabel(QStringLiteral("Zeitraum"), box), 0, 0);
        g->addWidget(new ui::BaseLabel(QStringLiteral("Anzahl"), box), 0, 1);
        g->addWidget(new ui::BaseLabel(QStringLiteral("Summe (netto)"), box), 0, 2);
        for (int p = 0; p < S::kPerioden; ++p) {
            const QChar b = QLatin1Char(S::kPeriodenbuchstaben[p]);
            g->addWidget(new ui::BaseLabel(u(kPerioden[p]), box), p + 1, 0);
            anzahl[std::size_t(k - 1)][std::size_t(p)] = anzeige(box, QStringLiteral("anz%1_%2").arg(b).arg(k));
            summe[std::size_t(k - 1)][std::size_t(p)] = anzeige(box, QStringLiteral("sum%1_%2").arg(b).arg(k));
            g->addWidget(anzahl[std::size_t(k - 1)][std::size_t(p)], p + 1, 1);
            g->addWidget(summe[std::size_t(k - 1)][std::size_t(p)], p + 1, 2);
            g->addWidget(new ui::BaseLabel(QStringLiteral("€"), box), p + 1, 3);
            QPushButton* d = punkte(box);
            g->addWidget(d, p + 1, 4);
            // Captured by value, as both loop variables are gone when the button is clicked. k
            // starts at 1 but p at 0, so the first button of the second box calls
            // detailsAnzeigen(2, 0).
            connect(d, &QPushButton::clicked, this, [this, k, p] { detailsAnzeigen(k, p); });
        }
        if (k >= 6) {
            auto* wahl = new QHBoxLayout;
            // A reference to the member pointer, so the assignment below sets datumRechnung or
            // datumGutschrift itself and not a local copy.
            QButtonGroup*& gruppe = k == 6 ? datumRechnung : datumGutschrift;
            gruppe = datumsoptionen(box, wahl, k == 6 ? "n. Rechnungsdatum" : "n. Gutschriftsdatum");
            g->addLayout(wahl, S::kPerioden + 1, 0, 1, 5);
            // idClicked comes from a user's click and not from setChecked(), so restoring the
            // saved choice below neither stores it again nor starts an evaluation.
            connect(gruppe, &QButtonGroup::idClicked, this, [this, k](int id) { datumGewaehlt(k, id); });
        }
        // Three boxes to a row: k = 4 goes to row 1, column 0, and k = 7 to row 2, column 0. The
        // stock box takes the remaining two columns of row 2.
        raster->addWidget(box, (k - 1) / 3, (k - 1) % 3);
    }
    auto* bestand = new QGroupBox(innen);
    auto* bg = new QGridLayout(bestand);
    sumLager = anzeige(bestand, QStringLiteral("sum_lager"));
    sumTeilfertig = anzeige(bestand, QStringLiteral("sum_teilfertig"));
    int zeile = 0;
    for (auto [text, feld] : {std::pair{"Lagerbestand", sumLager}, {"Teilfertige Erzeugnise", sumTeilfertig}}) {
        bg->addWidget(new ui::BaseLabel(u(text), bestand), zeile, 0);
        bg->addWidget(feld, zeile, 1);
        QPushButton* d = punkte(bestand);
        bg->addWidget(d, zeile, 2);
        // Two lambdas have different types, so both are wrapped in std::function to give the
        // conditional one common type.
        connect(d, &QPushButton::clicked, this, feld == sumLager ? std::function<void()>([this] { lagerAnzeigen(); })
                                                                 : std::function<void()>([this] { teilfertigAnzeigen(); }));
        ++zeile;
    }
    raster->addWidget(bestand, 2, 1, 1, 2);

    // The saved options, `ab1` applied also while its box is hidden.
    ohneErsteAbschlag->setChecked(frame::getsetting(QStringLiteral("ab1"), QStringLiteral("0")).toString().trimmed() == QStringLiteral("1"));
    ohneErsteAbschlag->setVisible(frame::getglobsetting(QStringLiteral("ar_kumuliert"), QStringLiteral("0")).trimmed() == QStringLiteral("0"));
    for (auto [gruppe, name] : {std::pair{datumRechnung, "val1"}, {datumGutschrift, "val2"}}) {
        // Every stored value other than "2" counts as 1, an empty one too, so button(wahl) finds a
        // button for both groups.
        const int wahl = frame::getsetting(QString::fromLatin1(name), QStringLiteral("1")).toString().trimmed() == QStringLiteral("2") ? 2 : 1;
        gruppe->button(wahl)->setChecked(true);
    }
    connect(ok, &QPushButton::clicked, this, [this] { auswerten(); });
    connect(ohneErsteAbschlag, &QCheckBox::clicked, this, [this](bool an) { abschlagGeklickt(an); });
    resize(1100, 760);
    // Must stay last: auswahl() and zeigen() dereference the controls created above, and the saved
    // options have to be in place before the first evaluation.
    auswerten();
}

S::KennzahlAuswahl KennzahlenForm::auswahl() const {
    S::KennzahlAuswahl a;
    a.stichtag = stichtag->date();
    a.ohneErsteAbschlag = ohneErsteAbschlag->isChecked();
    // checkedId() is -1 when no button is checked; std::max turns that into option 1.
    a.datumRechnung = std::max(1, datumRechnung->checkedId());
    a.datumGutschrift = std::max(1, datumGutschrift->checkedId());
    return a;
}

void KennzahlenForm::auswerten() {
    // Set before the calculation, which blocks this thread, and cleared as soon as it returns.
    frame::setStatusText(u("Bitte warten- Berechnung läuft"));
    werte_ = S::kennzahlenRechnen(session().database(), auswahl());
    frame::setStatusText({});
    zeigen();
}

void KennzahlenForm::zeigen() {
    for (int k = 0; k < S::kAbschnitte; ++k)
        for (int p = 0; p < S::kPerioden; ++p) {
            const S::Kennzahl& z = werte_.werte[std::size_t(k)][std::size_t(p)];
            anzahl[std::size_t(k)][std::size_t(p)]->setText(QString::number(z.anzahl));
            summe[std::size_t(k)][std::size_t(p)]->setText(z.summe.toString(2));
        }
    // The two stock values are written the German way, so 1234.5 becomes 1.234,50. The conversion
    // to double serves the display only; werte_ keeps the exact decimals for the lists.
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    sumLager->setText(deutsch.toString(werte_.lagerwert.toDouble(), 'f', 2));
    sumTeilfertig->setText(deutsch.toString(werte_.teilfertigwert.toDouble(), 'f', 2));
}

void KennzahlenForm::abschlagGeklickt(bool an) {
    // Brings the box into line when the method is called from code. setChecked() does not emit
    // clicked, so the handler is not entered again.
    ohneErsteAbschlag->setChecked(an);
    frame::savesetting(QStringLiteral("ab1"), an ? QStringLiteral("1") : QStringLiteral("0"));
    auswerten();
}

// Section 6 belongs to datumRechnung and `val1`, any other value to datumGutschrift and `val2`.
// The button is checked before auswerten(), because auswahl() reads the choice from the group.
void KennzahlenForm::datumGewaehlt(int abschnitt, int wahl) {
    QButtonGroup* g = abschnitt == 6 ? datumRechnung : datumGutschrift;
    if (QAbstractButton* b = g->button(wahl))
        b->setChecked(true);
    frame::savesetting(abschnitt == 6 ? QStringLiteral("val1") : QStringLiteral("val2"), QString::number(wahl));
    auswerten();
}

void KennzahlenForm::liste(int typ) {
    if (ergebnisliste())
        ergebnisliste()(session(), typ);
    else
        frame::nichtVerfuegbar("ergebnisliste", u("Die Übersicht ist nicht verfügbar."), frame::IconExclamation, QString());
}

int KennzahlenForm::detailsAnzeigen(int k, int periode) {
    // Evaluates again so that the list fits the controls as they stand now, for instance a key
    // date changed without pressing OK.
    auswerten();
    const int typ = S::belegListe(session(), werte_, k, periode);
    liste(typ);
    return typ;
}

int KennzahlenForm::lagerAnzeigen() {
    // Recalculates all figures, not just the stock value, so the visible fields and the list come
    // from the same werte_.
    auswerten();
    const int typ = S::lagerListe(session(), werte_);
    liste(typ);
    return typ;
}

int KennzahlenForm::teilfertigAnzeigen() {
    auswerten();
    const int typ = S::teilfertigListe(session(), werte_);
    liste(typ);
    return typ;
}

}  // namespace mivo::exchange::forms
