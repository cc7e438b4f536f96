#include "masters/settings/forms/PersonalSeite.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "masters/settings/FibuEinstellungen.h"
#include "masters/settings/SyseinstWerte.h"
#include "masters/settings/forms/SyseinstForm.h"
#include "ui/base/BaseButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mivo::masters::settings::forms {

namespace {

const QString kDatum = QStringLiteral("dd.MM.yyyy");

QString key(const char* k) { return QString::fromUtf8(k); }
int ganz(const QString& key, const char* vorgabe) { return int(std::lround(zahlWert(frame::getglobsetting(key, QString::fromUtf8(vorgabe))))); }

QDoubleSpinBox* zahlbox(QWidget* p, int stellen) {
    auto* b = new QDoubleSpinBox(p);
    b->setLocale(QLocale(QLocale::German));
    b->setDecimals(stellen);
    b->setRange(-999999999.0, 999999999.0);
    return b;
}

}  // namespace

PersonalSeite::PersonalSeite(SyseinstKontext& kontext, QWidget* parent) : SyseinstSeite(parent), kontext_(kontext) {
    rundungenOeffnen = [] { nav::openEntryForm({QStringLiteral("runden"), {}, true, false}); };
    auto* l = new QVBoxLayout(this);
    auto* stichtagGruppe = new QGroupBox(QStringLiteral("Stichtag für Monatsabrechnung"), this);
    auto* sl = new QHBoxLayout(stichtagGruppe);
    letzterTag = new QRadioButton(QStringLiteral("der letzte Tag des Monats"), stichtagGruppe);
    stichtag = new QRadioButton(QStringLiteral("der "), stichtagGruppe);
    letzttag = new QSpinBox(stichtagGruppe);
    letzttag->setRange(0, 31);
    sl->addWidget(letzterTag);
    sl->addWidget(stichtag);
    sl->addWidget(letzttag);
    sl->addWidget(new QLabel(QStringLiteral("Tag des Monats"), stichtagGruppe));
    sl->addStretch(1);
    l->addWidget(stichtagGruppe);

    auto* g = new QGridLayout;
    ueberstunden = new QCheckBox(QStringLiteral(" Überstunden (Vormonat) / Resturlaub in Zeiterfassungsmaske anzeigen"), this);
    g->addWidget(ueberstunden, 0, 0, 1, 3);
    kalklohn = zahlbox(this, 2);
    g->addWidget(new QLabel(QStringLiteral("Kalkul. Stundenlohn für neue Mitarbeiter"), this), 1, 0);
    g->addWidget(kalklohn, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("€"), this), 1, 2);
    pausenManuell = new QCheckBox(QStringLiteral("Pausen manuell erfassen"), this);
    autoPause = new QCheckBox(QStringLiteral("Pausen automatisch errechnen und abziehen"), this);
    g->addWidget(pausenManuell, 2, 0, 1, 3);
    g->addWidget(autoPause, 3, 0, 1, 3);
    nachbearbeitung = new QSpinBox(this);
    nachbearbeitung->setRange(0, 99999);
    g->addWidget(new QLabel(QStringLiteral("Dauer der möglichen Zeit-Nachbearbeitung"), this), 4, 0);
    g->addWidget(nachbearbeitung, 4, 1);
    toleranz = zahlbox(this, 2);
    g->addWidget(new QLabel(QStringLiteral("Toleranz für Verspätungen (Min):"), this), 5, 0);
    g->addWidget(toleranz, 5, 1);
    lohnbeginn = new QLineEdit(this);
    lohnbeginn->setObjectName(QStringLiteral("Beginn Lohnbuchhaltung"));
    g->addWidget(new QLabel(QStringLiteral("Beginn der Lohnbuchhaltung:"), this), 6, 0);
    g->addWidget(lohnbeginn, 6, 1);
    l->addLayout(g);

    auto* baender = new QGroupBox(QStringLiteral("Nachtzuschläge"), this);
    auto* bl = new QGridLayout(baender);
    tage = new QComboBox(baender);
    tage->addItems(tagarten());
    zuschlaegeAnzeigen = new QCheckBox(QStringLiteral("in Anwesenheitsliste anzeigen"), baender);
    bl->addWidget(tage, 0, 0);
    bl->addWidget(zuschlaegeAnzeigen, 0, 2);
    bl->addWidget(new QLabel(QStringLiteral("Uhrzeit von /bis"), baender), 1, 0, 1, 2);
    bl->addWidget(new QLabel(QStringLiteral("Zuschlag in %"), baender), 1, 2);
    for (int i = 0; i < kBaender; ++i) {
        von[std::size_t(i)] = new QLineEdit(baender);
        bis[std::size_t(i)] = new QLineEdit(baender);
        for (QLineEdit* e : {von[std::size_t(i)], bis[std::size_t(i)]})
            e->setInputMask(QStringLiteral("99:99"));
        zuschlag[std::size_t(i)] = zahlbox(baender, 2);
        bl->addWidget(von[std::size_t(i)], i + 2, 0);
        bl->addWidget(bis[std::size_t(i)], i + 2, 1);
        bl->addWidget(zuschlag[std::size_t(i)], i + 2, 2);
    }
    l->addWidget(baender);
    rundungen = new ui::BaseButton(QStringLiteral("Zeitrundungen"), this);
    l->addWidget(rundungen, 0, Qt::AlignLeft);
    l->addStretch(1);

    connect(letzterTag, &QRadioButton::toggled, this, [this] { stichtagAnzeigen(); });
    connect(tage, &QComboBox::activated, this, [this](int index) { tagWaehlen(index + 1); });
    connect(rundungen, &QPushButton::clicked, this, [this] {
        kontext_.form.hide();
        rundungenOeffnen();
        kontext_.form.abbrechen();
    });
}

void PersonalSeite::stichtagAnzeigen() { letzttag->setEnabled(stichtag->isChecked()); }

void PersonalSeite::laden() {
    (ganz(key("letztmonat"), "1") == 2 ? stichtag : letzterTag)->setChecked(true);
    letzttag->setValue(ganz(key("letzttag"), "0"));
    stichtagAnzeigen();
    ueberstunden->setChecked(ganz(key("anz_überstunden"), "0") == 1);
    zuschlaegeAnzeigen->setChecked(ganz(key("anz_zusch"), "0") == 1);
    const bool berechnen = ganz(key("p_berechnen"), "1") != 0;
    pausenManuell->setChecked(!berechnen);
    autoPause->setChecked(ganz(key("auto_pause"), berechnen ? "1" : "0") == 1);
    kalklohn->setValue(zahlWert(frame::getglobsetting(key("kalklohn"), QStringLiteral("0"))));
    nachbearbeitung->setValue(ganz(key("dauerZeitNachbearb"), "3"));
    dayvalue = kAlleTage;
    tage->setCurrentIndex(kAlleTage - 1);
    refreshpage2();
    const QDate d = QDate::fromString(frame::getglobsetting(key("Beginn Lohnbuchhaltung")).trimmed(), kDatum);
    lohnbeginn->setText(d.isValid() ? d.toString(kDatum) : QString());
    toleranz->setValue(zahlWert(frame::getglobsetting(key("ToleranzFürVerspätungen"), QStringLiteral("3"))));
}

void PersonalSeite::refreshpage2() {
    const Baender b = baenderLaden(dayvalue);
    for (std::size_t i = 0; i < b.size(); ++i) {
        von[i]->setText(b[i].von);
        bis[i]->setText(b[i].bis);
        zuschlag[i]->setValue(b[i].zuschlag);
    }
}

Baender PersonalSeite::gezeigt() const {
    Baender b;
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = {von[i]->text(), bis[i]->text(), zuschlag[i]->value()};
    return b;
}

QString PersonalSeite::savepage2() { return baenderSchreiben(dayvalue, gezeigt()); }

bool PersonalSeite::tagWaehlen(int tagart) {
    if (const QString m = savepage2(); !m.isEmpty()) {
        frame::basemsgbox(m);
        tage->setCurrentIndex(dayvalue - 1);
        tage->setFocus();
        return false;
    }
    dayvalue = tagart;
    tage->setCurrentIndex(tagart - 1);
    refreshpage2();
    return true;
}

QString PersonalSeite::pruefen() {
    if (const QString m = ungueltigeZeit(gezeigt()); !m.isEmpty())
        return m;
    const QString datum = lohnbeginn->text().trimmed();
    if (!datum.isEmpty() && !QDate::fromString(datum, kDatum).isValid())
        return QStringLiteral("Ungültiges Datum für den Beginn der Lohnbuchhaltung: ") + datum;
    return {};
}

QString PersonalSeite::schreiben() {
    const std::pair<QString, QString> feste[] = {
        {key("letztmonat"), ganzeZahl(stichtag->isChecked() ? 2 : 1)},
        {key("letzttag"), ganzeZahl(letzttag->value())},
        {key("anz_überstunden"), ganzeZahl(ueberstunden->isChecked() ? 1 : 0)},
        {key("anz_zusch"), ganzeZahl(zuschlaegeAnzeigen->isChecked() ? 1 : 0)},
        {key("kalklohn"), ganzeZahl(kalklohn->value())},
        {key("p_berechnen"), pausenManuell->isChecked() ? QStringLiteral("0") : QStringLiteral("1")},
        {key("auto_pause"), ganzeZahl(autoPause->isChecked() ? 1 : 0)},
        {key("dauerZeitNachbearb"), ganzeZahl(nachbearbeitung->value())},
    };
    for (const auto& [k, v] : feste)
        if (!frame::saveglobsetting(k, v))
            return QStringLiteral("Die Einstellung \"%1\" konnte nicht gespeichert werden.").arg(k);
    if (const QString m = savepage2(); !m.isEmpty())
        return m;
    const std::pair<QString, QString> spaete[] = {
        {key("Beginn Lohnbuchhaltung"), lohnbeginn->text().trimmed()},
        {key("ToleranzFürVerspätungen"), plainZahl(toleranz->value())},
    };
    for (const auto& [k, v] : spaete)
        if (!frame::saveglobsetting(k, v))
            return QStringLiteral("Die Einstellung \"%1\" konnte nicht gespeichert werden.").arg(k);
    return {};
}

}  // namespace mivo::masters::settings::forms
