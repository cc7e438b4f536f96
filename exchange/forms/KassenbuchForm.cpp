/*
 * Edits one cash-book entry and shows its opening and current balance while the amounts change.
 * The constructor checks the entry and its year folder, opens the record, binds the fields and
 * leaves `geoeffnet_` false if it has to give up early. Amounts and the invoice live in the main
 * cursor, from which the balance is computed. The two balance boxes are not bound to it: the
 * opening comes from the books or from what the user typed. After saving, afterSave hands the
 * typed opening to the step that fixes the balance.
 */
#include "exchange/forms/KassenbuchForm.h"

#include "exchange/accounting/Kassenbuch.h"
#include "frame/dialogs/MessageService.h"
#include "masters/catalogues/forms/Katalogform.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>

namespace mivo::exchange::forms {

namespace {
namespace K = mivo::fields::kassenbuch;
namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::adresse;
namespace Z = mivo::fields::katzuordnung;
namespace T = mivo::fields::kategorien;
QString n(const char* name) { return QString::fromUtf8(name); }

// The entry's first year folder.
qint64 jahrOrdner(db::Database& database, qint64 id) {
    const QVariant v = database.scalar(
        db::sqlText(u"SELECT z.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = ? AND z.{} = 67 AND k.{} = 67 AND z.\"row_deleted\" = %1 "
                    u"ORDER BY z.{}",
                    Z::akt_nkatid, Z::kTable, T::kTable, T::kat_nid, Z::akt_nkatid, Z::akt_nzuord, Z::akt_nstatus, T::kat_ntyp, Z::akt_nid)
            .arg(database.falseLiteral()),
        {id});
    return v.toLongLong();
}

// A typed amount in the German form ("1.234,56"); nullopt for anything else.
std::optional<db::Decimal> betragGelesen(QString text) {
    text = text.trimmed();
    text.remove(QLatin1Char('.'));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text.isEmpty() ? std::optional<db::Decimal>(db::Decimal()) : db::Decimal::parse(text);
}

// Two decimals with a comma and no thousands dots, a form betragGelesen can read back.
QString anzeige(const db::Decimal& d) {
    QString t = d.toString(2);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// Adds a captioned box that is not bound to the cursor; its text has to be set and read by hand.
ui::BaseTextBox* zahlfeld(masters::catalogues::Feldzeilen& f, const QString& text) {
    f.beschriftung(text);
    auto* b = new ui::BaseTextBox(f.letzteBeschriftung()->parentWidget());
    f.layout()->addWidget(b, f.zeile(), 1);
    f.weiter();
    return b;
}

}  // namespace

KassenbuchForm::KassenbuchForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("kassenbuch"));
    setWindowTitle(QStringLiteral("Kassenbuch"));
    db::Database& database = session().database();
    // An existing entry may be opened without a folder; a new one has none to look up, so its
    // caller must pass `nkat`.
    if (nid > 0 && nkat <= 0)
        nkat = jahrOrdner(database, nid);
    const QString alias = n(K::kTable);
    // Asked before the folder check, so that a missing entry is reported as missing and not as one
    // without a year.
    if (nid > 0 && !database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ?", K::kTable, K::kas_nid), {nid}).toInt()) {
        frame::basemsgbox(QStringLiteral("Kassenbuch-Eintrag nicht gefunden"), 16);
        return;
    }
    if (nkat <= 0) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie das Jahr für den Eintrag"), 16);
        return;
    }
    // On each early return the field pointers are still null; callers must ask geoeffnet() before
    // touching them.
    if (!openMainRecord(alias, n(K::kas_nid), nid, QStringLiteral("Kassenbuch-Eintrag nicht gefunden")))
        return;
    db::Cursor& c = *session().cursor(alias);
    const qint64 id = c.id();
    // Only a new entry gets today's date; an existing one keeps its own.
    if (nid <= 0)
        c.setValue(n(K::kas_dbuch), db::Value(QDate::currentDate()));
    // Taken once when the record is opened and applied to the widgets at the end of the
    // constructor.
    const bool gesperrt = c.value(n(K::kas_lgesperrt)).toBool();
    const QString nein = database.falseLiteral();

    masters::catalogues::Feldzeilen f(*this, alias);
    datum = f.box(QStringLiteral("Buchungsdatum"), K::kas_dbuch);
    text = f.box(QStringLiteral("Buchungstext"), K::kas_ctext, 30);
    einnahmen = f.box(QStringLiteral("Einnahmen"), K::kas_nein);
    ausgaben = f.box(QStringLiteral("Ausgaben"), K::kas_naus);
    connect(einnahmen, &ui::BaseTextBox::userChanged, this, &KassenbuchForm::bestaendeZeigen);
    connect(ausgaben, &ui::BaseTextBox::userChanged, this, &KassenbuchForm::bestaendeZeigen);

    // Builds a lookup box whose column name serves as both object name and binding. The settings
    // are filled in before Init, the binding follows after it. Inside this lambda `anzeige` is the
    // display column, not the formatting function above.
    auto lookup = [&](const QString& caption, const char* feld, int typ, const char* anzeige, int subtype = 0) {
        f.beschriftung(caption);
        auto* b = new ui::BaseComboText(this);
        b->setObjectName(n(feld));
        b->settings.ntype = typ;
        b->settings.subtype = subtype;
        b->settings.canzeigefeld = n(anzeige);
        b->Init();
        binder().bind(*b, alias, n(feld));
        f.layout()->addWidget(b, f.zeile(), 1);
        f.weiter();
        return b;
    };
    kunde = lookup(QStringLiteral("Kunde"), K::kas_nadrid, 1, D::adr_cmatch);
    rechnung = lookup(QStringLiteral("Rechnung"), K::kas_naufid, 13, A::auf_cfaufnr);
    // Remembers the invoice the entry came with, so that choosing the same one again does not
    // overwrite a receipt corrected by hand.
    rechnungVorher_ = c.value(n(K::kas_naufid)).toVariant().toLongLong();
    connect(rechnung, &ui::BaseComboText::changeRaised, this, [this] {
        if (!rechnung->changed)
            return;
        // Reset before handling, so that a further signal without a new choice is ignored.
        rechnung->changed = false;
        rechnungGewaehlt();
    });
    // Suppliers: addresses filed in a folder of kind 2.
    lieferant = lookup(QStringLiteral("Lieferant"), K::kas_nadrid2, 1, D::adr_cmatch, 2);

    anfangsbestand = zahlfeld(f, QStringLiteral("Anfangsbestand"));
    anfangsbestand->setObjectName(QStringLiteral("anfangsbestand"));
    anfangsbestand->setLocked(true);
    // Leaving it after "Ändern": the typed value is this entry's opening balance.
    connect(anfangsbestand, &ui::BaseTextBox::userChanged, this, [this] {
        // Unreadable text leaves the last typed value as it was, and the redraw below puts the
        // valid amount back into the box. An emptied box counts as typed.
        if (const auto typed = betragGelesen(anfangsbestand->text()))
            anfangGetippt_ = *typed;
        bestaendeZeigen();
    });
    bestand = zahlfeld(f, QStringLiteral("Aktueller Bestand"));
    bestand->setObjectName(QStringLiteral("bestand"));
    bestand->setLocked(true);
    aendern = new ui::BaseButton(QStringLiteral("Ändern"), this);
    aendern->setObjectName(QStringLiteral("aendern"));
    connect(aendern, &QPushButton::clicked, this, &KassenbuchForm::anfangAendern);
    f.layout()->addWidget(aendern, f.zeile(), 1);
    f.weiter();

    // Must be loaded before the first bestaendeZeigen, which falls back on it as long as nothing
    // was typed.
    anfang_ = accounting::kassenAnfangsbestand(database, id);
    ordner = masters::catalogues::feldUndOrdner(*this, f.layout(), kTyp, id, nkat, std::move(rights));
    geoeffnet_ = init();
    // A locked entry keeps its amounts and invoice, the fields that move the balance.
    if (gesperrt)
        for (QWidget* w : {static_cast<QWidget*>(einnahmen), static_cast<QWidget*>(ausgaben), static_cast<QWidget*>(rechnung)})
            w->setEnabled(false);
    bestaendeZeigen();
}

// Reads the amounts from the cursor, so changes not yet saved count too. With a typed opening of
// 100,00, receipts of 50,00 and payments of 20,00 the result is 130,00, whatever `anfang_` holds.
db::Decimal KassenbuchForm::aktuellerBestand() {
    accounting::Kassenbucheintrag e;
    db::Cursor& c = *session().cursor(mainCursor());
    e.ein = c.value(n(K::kas_nein)).toDecimal();
    e.aus = c.value(n(K::kas_naus)).toDecimal();
    return accounting::kassenBestand(anfangGetippt_.value_or(anfang_), e);
}

void KassenbuchForm::bestaendeZeigen() {
    anfangsbestand->setText(anzeige(anfangGetippt_.value_or(anfang_)));
    bestand->setText(anzeige(aktuellerBestand()));
}

// Unlocking alone changes no balance: `anfangGetippt_` stays empty until the user edits the box.
void KassenbuchForm::anfangAendern() { anfangsbestand->setLocked(false); }

// "Einnahmen" takes the invoice's gross value only when another invoice was chosen.
void KassenbuchForm::rechnungGewaehlt() {
    db::Cursor& c = *session().cursor(mainCursor());
    const qint64 neu = c.value(n(K::kas_naufid)).toVariant().toLongLong();
    // Opened with invoice 12, choosing 12 again changes nothing, while 15 overwrites the receipt.
    // Clearing the invoice leaves the amount standing.
    if (neu != 0 && neu != rechnungVorher_) {
        c.setValue(n(K::kas_nein), db::Value::numeric(accounting::kassenRechnungsbetrag(session().database(), neu), 2));
        einnahmen->refreshFromCursor();
    }
    // Also stored when the invoice was cleared: the value is then 0, and picking the former
    // invoice again fetches its amount anew.
    rechnungVorher_ = neu;
    bestaendeZeigen();
}

void KassenbuchForm::afterSave() {
    // The id is taken from the cursor, not from the constructor's `nid`, which is not positive for
    // a new entry.
    const qint64 id = session().cursor(mainCursor())->id();
    // Without a typed opening this passes nullopt, which keeps "not changed" apart from a typed
    // zero.
    accounting::kassenbestandFestschreiben(session(), id, anfangGetippt_);
}

}  // namespace mivo::exchange::forms
