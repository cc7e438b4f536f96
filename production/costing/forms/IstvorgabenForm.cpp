/*
 * Lets the user enter manual amounts per cost kind for one document or position and stores them
 * together. The constructor loads the cost kinds, stops early if there are none, and otherwise
 * builds the rows, fills them with the stored values and connects the signals last. Hours, rate
 * and work step feed the wage through lohnRechnen(), while the other amounts stand alone in
 * betraege, keyed by kind. okClick() collects the boxes into one Vorgaben and closes the dialog
 * only after saving succeeded.
 */
#include "production/costing/forms/IstvorgabenForm.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace mivo::production::costing::forms {

namespace Ab = mivo::fields::arbeitsschritte;

namespace {

// Boxes start disabled with 0, and the constructor enables those whose kind has a cost type. A box
// left disabled therefore still yields a number when okClick() reads it.
ui::BaseTextBox* betragBox(QWidget* parent, const QString& name, int decimals = 2) {
    auto* b = new ui::BaseTextBox(parent);
    b->setObjectName(name);
    b->setFieldType(db::FieldMeta{name, db::FieldType::Numeric, 12, decimals});
    b->setValue(db::Value::numeric(Decimal(0), decimals));
    b->setEnabled(false);
    b->setMaximumWidth(130);
    return b;
}

// One amount row of the form. art is the key into betraege here as well as in Vorgaben, so the two
// maps can be matched directly.
struct Feld {
    int art;
    const char* text;
    const char* name;
};
// Labour is missing here because it is spread over four fields of its own. An entry added here
// gets its row, its loading and its place in okClick() without further code.
const Feld kBetraege[] = {{2, "Material", "material"},
                          {3, "Fremdleistungen", "fremd"},
                          {4, "Maschinenkosten", "maschine"},
                          {5, "Rückstellungen", "rueck"},
                          {6, "sonstige Kosten", "sonstige"}};

// Reads the value held by the box, so callers that need freshly typed text must run confirm()
// first.
Decimal wert(ui::BaseTextBox* b) { return b->value().toDecimal(); }

}  // namespace

// Any nstatus other than kSollwerte is taken as kIstwerte, so nstatus_ holds one of these two
// afterwards.
IstvorgabenForm::IstvorgabenForm(const ui::FormSetup& setup, qint64 nid, int nstatus, qint64 npos, QWidget* parent)
    : StandardForm(setup, parent), nid_(nid), nstatus_(nstatus == kSollwerte ? kSollwerte : kIstwerte), npos_(npos) {
    setWindowTitle(nstatus_ == kSollwerte ? QStringLiteral("Sollwerte") : QStringLiteral("Istwerte"));
    db::Database& database = session().database();
    arten_ = vorgabearten(database);
    // Without cost kinds the constructor ends before a widget exists: geoeffnet() stays false and
    // the widget pointers stay null. A caller has to ask geoeffnet() before it shows the form or
    // calls its other methods.
    if (arten_.empty()) {
        frame::basemsgbox(QStringLiteral("Bitte legen Sie entsprechende Kostenarten an"), frame::IconStop, QStringLiteral("Keine Kostenarten"));
        return;
    }
    geoeffnet_ = true;

    auto* haupt = new QVBoxLayout(this);
    auto* hinweis = new ui::BaseLabel(QStringLiteral("Diese Werte werden für die Nachkalkulation zu den automatisch ermittelten Werten addiert"), this);
    hinweis->setWordWrap(true);
    haupt->addWidget(hinweis);
    auto* raster = new QGridLayout;
    int zeile = 0;
    // Rows appear in the order of the calls, because zeile advances with each one.
    const auto feld = [&](const char* text, QWidget* w) {
        raster->addWidget(new ui::BaseLabel(QString::fromUtf8(text), this), zeile, 0);
        raster->addWidget(w, zeile++, 1);
    };
    stunden = betragBox(this, QStringLiteral("stunden"), 3);
    satz = betragBox(this, QStringLiteral("satz"));
    lohn = betragBox(this, QStringLiteral("lohn"));
    schritt = new QComboBox(this);
    schritt->setObjectName(QStringLiteral("schritt"));
    schritt->setEnabled(false);
    schritt->setMinimumWidth(220);
    // The blank entry with id 0 means no work step. It has to stay first, since the loading below
    // falls back to index 0.
    schritt->addItem(QString(), qint64(0));
    // The column order matters to the reader below: 0 is the id, 1 the name. Sorting by id as well
    // keeps steps of the same name in a fixed order.
    database.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", Ab::arb_nid, Ab::arb_cbez, Ab::kTable) + db::liveRows(database) +
                      db::sqlText(u" ORDER BY {}, {}", Ab::arb_cbez, Ab::arb_nid),
                  {}, [this](QSqlQuery& q) {
                      while (q.next())
                          schritt->addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
                      return 0;
                  });
    feld("Gesamtzeit (Std)", stunden);
    feld("Stundensatz", satz);
    feld("Lohn", lohn);
    feld("Arbeitsschritt", schritt);
    for (const Feld& f : kBetraege) {
        betraege[f.art] = betragBox(this, QString::fromUtf8(f.name));
        feld(f.text, betraege[f.art]);
    }
    raster->setColumnStretch(2, 1);
    haupt->addLayout(raster);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    abbrechen->setAlwaysEnabled(true);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);
    setMinimumWidth(420);

    // Only the kinds that have a cost type take values.
    const Vorgaben w = vorgabenLesen(database, nid_, nstatus_, npos_, arten_);
    for (const Vorgabeart& a : arten_) {
        // The labour kind unlocks hours, rate, wage and work step together.
        if (a.art == kArtLohn) {
            for (QWidget* x : {static_cast<QWidget*>(stunden), static_cast<QWidget*>(satz), static_cast<QWidget*>(lohn),
                               static_cast<QWidget*>(schritt)})
                x->setEnabled(true);
            stunden->setValue(db::Value::numeric(w.stunden, 3));
            satz->setValue(db::Value::numeric(w.satz, 2));
            lohn->setValue(db::Value::numeric(w.lohn, 2));
            const int i = schritt->findData(w.arbid);
            // findData() returns -1 when the stored step is not among the listed rows; the blank
            // entry is shown then.
            schritt->setCurrentIndex(i >= 0 ? i : 0);
        } else if (const auto b = betraege.find(a.art); b != betraege.end()) {
            b->second->setEnabled(true);
            const auto v = w.betraege.find(a.art);
            // A kind that has a cost type but no stored amount yet shows 0.
            b->second->setValue(db::Value::numeric(v != w.betraege.end() ? v->second : Decimal(0), 2));
        }
    }

    // Connected after loading, and these signals report user actions, so a stored wage that
    // differs from the calculated one is shown as it was saved.
    connect(stunden, &QLineEdit::editingFinished, this, [this] { lohnRechnen(); });
    connect(satz, &QLineEdit::editingFinished, this, [this] { lohnRechnen(); });
    connect(schritt, &QComboBox::activated, this, [this] { schrittGewaehlt(); });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { abbrechenClick(); });
}

// If either box refuses its input, the wage keeps its previous value. Otherwise a wage typed by
// hand is overwritten here.
void IstvorgabenForm::lohnRechnen() {
    if (!stunden->confirm() || !satz->confirm())
        return;
    lohn->setValue(db::Value::numeric(lohnAus(wert(stunden), wert(satz)), 2));
}

void IstvorgabenForm::schrittGewaehlt() {
    const qint64 arbid = schritt->currentData().toLongLong();
    satz->setValue(db::Value::numeric(stundensatzAm(session().database(), arbid, QDate::currentDate()), 2));
    // Setting the rate from code does not fire editingFinished, so the wage has to be recalculated
    // explicitly.
    lohnRechnen();
}

// Returns true only after the values were stored and the dialog was closed. On a refused input or
// a save error it stays open with the entries intact.
bool IstvorgabenForm::okClick() {
    std::vector<ui::BaseTextBox*> boxen = {stunden, satz, lohn};
    for (const auto& [art, b] : betraege)
        boxen.push_back(b);
    // Disabled boxes are skipped, as the user cannot correct them.
    for (ui::BaseTextBox* b : boxen)
        if (b->isEnabled() && !b->confirm())
            return false;
    Vorgaben w;
    w.stunden = wert(stunden);
    w.satz = wert(satz);
    w.lohn = wert(lohn);
    w.arbid = schritt->currentData().toLongLong();
    for (const auto& [art, b] : betraege)
        w.betraege[art] = wert(b);
    // An empty result means success; otherwise it is the text to show.
    const QString fehler = vorgabenSpeichern(session(), nid_, nstatus_, npos_, arten_, w);
    if (!fehler.isEmpty()) {
        frame::basemsgbox(fehler, frame::IconExclamation, windowTitle());
        return false;
    }
    finish(QDialog::Accepted);
    return true;
}

// The button, Escape and the close box all end here, so nothing is stored on any of these ways
// out.
void IstvorgabenForm::abbrechenClick() { finish(QDialog::Rejected); }
void IstvorgabenForm::escapeConfirmed() { abbrechenClick(); }
void IstvorgabenForm::closeBoxRequested() { abbrechenClick(); }

}  // namespace mivo::production::costing::forms
