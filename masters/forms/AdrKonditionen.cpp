/*
 * Shows an address's payment terms and bank connections. The constructor builds the customer and
 * supplier tabs, whose boxes are bound to the address row, and leaves the bank tabs empty.
 * auffrischen then makes sure a bank row of type 1 exists, picks the customer or supplier tab and
 * has the bank tabs rebuilt from the bank cursor. That cursor lives in the form's session, so
 * typed bank data outlasts the page widgets, which are thrown away on each refresh.
 */
#include "masters/forms/AdrKonditionen.h"

#include "masters/AdresseFormStand.h"
#include "masters/forms/AdresseForm.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSet>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace mivo::masters {

namespace F = mivo::fields;
namespace B = mivo::fields::bankvbg;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// The table is opened on the first call, under its own name as alias; later calls return that
// cursor, so edits held in it are not replaced by a new read. The address matters only for the
// opening call, which is why callers still compare ban_nadrid with the address they want.
db::Cursor& bankCursor(AdresseForm& form, qint64 adresse) {
    if (db::Cursor* c = form.session().cursor(n(B::kTable)))
        return *c;
    return form.session().openTable(n(B::kTable), n(B::kTable), db::OpenSpec::byKey(n(B::ban_nadrid), adresse));
}

// The boxes of one bank row; each edit goes to that row of the buffer.
QWidget* bankSeite(db::Cursor& c, int row, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* form = new QFormLayout(w);
    const std::pair<const char*, const char*> felder[] = {
        {"Bank:", B::ban_cbank}, {"BLZ:", B::ban_nblz}, {"Konto:", B::ban_ckonto},
        {"IBAN:", B::ban_ciban}, {"BIC:", B::ban_cbic}, {"Fibukonto:", B::ban_cfibukto}};
    for (const auto& [label, feld] : felder) {
        auto* box = new QLineEdit(w);
        const QString name = n(feld);
        box->setObjectName(name);
        // Row number and field index are fixed here and captured by the edit handler, so a page
        // belongs to one row position of the cursor for as long as it lives.
        const int f = c.fieldIndex(name);
        const db::Value v = c.value(row, f);
        // A numeric 0 appears as an empty box. The way back matches: clearing the box makes
        // toLongLong yield 0, and that 0 is stored without an error mark.
        box->setText(v.type() == db::FieldType::Numeric && v.toInt() == 0 ? QString() : v.toString().trimmed());
        // textEdited fires for typing but not for setText, so filling the box above writes nothing
        // to the buffer. The cursor is held by reference and has to outlive the page.
        QObject::connect(box, &QLineEdit::textEdited, w, [&c, row, f, box](const QString& text) {
            if (c.fields()[std::size_t(f)].type == db::FieldType::Numeric) {
                bool ok = false;
                const qint64 zahl = text.trimmed().toLongLong(&ok);
                // Typing 1, 2, a leaves 12 in the buffer while the box shows 12a in red; removing
                // the a clears the colour and stores 12 again.
                if (!ok && !text.trimmed().isEmpty()) {
                    box->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));
                    return;  // digits only; the last good value stays in the buffer
                }
                box->setStyleSheet({});
                c.setValue(row, f, db::Value(zahl));
            } else {
                c.setValue(row, f, db::Value(text));
            }
        });
        form->addRow(QString::fromUtf8(label), box);
    }
    return w;
}

}  // namespace

AdrKonditionen::AdrKonditionen(AdresseForm& form, AdresseFormStand& stand, QWidget* parent)
    : AdrSeitenInhalt(parent), form_(form), stand_(stand) {
    setObjectName(QStringLiteral("Konditionen1"));
    auto* layout = new QVBoxLayout(this);
    pageframe2 = new QTabWidget(this);
    pageframe2->setObjectName(QStringLiteral("pageframe2"));
    // Side 0 is the customer, side 1 the supplier. Only the account number differs; both tabs bind
    // their own box to the same adr_nnetto and adr_cust, so these are one value per address, not
    // one per side.
    for (int side = 0; side < 2; ++side) {
        auto* page = new QWidget(pageframe2);
        auto* f = new QFormLayout(page);
        auto* nr = new ui::BaseTextBox(page);
        const char* feld = side == 0 ? F::adresse::adr_cdeb : F::adresse::adr_ckred;
        nr->setObjectName(n(feld));
        form_.binder().bind(*nr, n(F::adresse::kTable), n(feld));
        f->addRow(side == 0 ? QStringLiteral("Debitoren-Nr.:") : QStringLiteral("Kreditoren-Nr.:"), nr);
        auto* netto = new ui::BaseTextBox(page);
        netto->setObjectName(n(F::adresse::adr_nnetto));
        form_.binder().bind(*netto, n(F::adresse::kTable), n(F::adresse::adr_nnetto));
        f->addRow(QStringLiteral("Zahlungsziel netto (Tage):"), netto);
        auto* ust = new ui::BaseTextBox(page);
        ust->setObjectName(n(F::adresse::adr_cust));
        form_.binder().bind(*ust, n(F::adresse::kTable), n(F::adresse::adr_cust));
        f->addRow(QStringLiteral("USt-IdNr.:"), ust);
        pageframe2->addTab(page, side == 0 ? QStringLiteral("Kunde") : QStringLiteral("Lieferant"));
    }
    layout->addWidget(pageframe2);
    pageframe1 = new QTabWidget(this);
    pageframe1->setObjectName(QStringLiteral("pageframe1"));
    layout->addWidget(pageframe1, 1);
}

// Collects the distinct kinds of the address's folders and answers true only if the sole kind is
// 2. Folders of kinds 2 and 2 give true, 1 and 2 give false, and an address without folders gives
// false.
bool AdrKonditionen::lieferantenSeite(AdresseForm& form, qint64 adresse) {
    // The folders as the form sees them: a filing made in this opening counts.
    QSet<qint64> ordner;
    if (const db::Cursor* z = form.session().cursor(n(F::katzuordnung::kTable))) {
        const int fZuord = z->fieldIndex(n(F::katzuordnung::akt_nzuord));
        const int fKat = z->fieldIndex(n(F::katzuordnung::akt_nkatid));
        for (int r = 0; r < z->rowCount(); ++r)
            if (z->isVisible(r) && z->value(r, fZuord).toInt() == adresse)
                ordner.insert(z->value(r, fKat).toInt());
    } else {
        // With no filing cursor open in the session there are no buffered filings to respect, so
        // the stored ones are read.
        QSqlQuery q = form.session().database().exec(
            db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::katzuordnung::akt_nkatid, F::katzuordnung::kTable,
                        F::katzuordnung::akt_nzuord),
            {adresse});
        while (q.next())
            ordner.insert(q.value(0).toLongLong());
    }
    QSet<int> arten;
    const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 1", F::kategorien::kat_nart,
                                    F::kategorien::kTable, F::kategorien::kat_nid, F::kategorien::kat_ntyp);
    for (qint64 id : ordner) {
        QSqlQuery q = form.session().database().exec(sql, {id});
        // A folder whose kat_ntyp is not 1 returns no row and has no say in the result.
        if (q.next())
            arten.insert(q.value(0).toInt());
    }
    return arten.size() == 1 && arten.contains(2);
}

void AdrKonditionen::auffrischen() {
    // Every address has a first bank connection.
    db::Cursor& c = bankCursor(form_, stand_.nadrid);
    if (!c.locate([&](const db::Cursor& k) {
            return k.value(n(B::ban_nadrid)).toInt() == stand_.nadrid && k.value(n(B::ban_ntyp)).toInt() == 1;
        })) {
        // The new row gets exactly the two values the search tests, so the next refresh finds it
        // and does not append another.
        c.appendWithDefaults();
        c.setValue(n(B::ban_nadrid), db::Value(stand_.nadrid));
        c.setValue(n(B::ban_ntyp), db::Value(1));
    }
    pageframe2->setCurrentIndex(lieferantenSeite(form_, stand_.nadrid) ? 1 : 0);
    form_.runconfig();
    // Must follow the append above, because the tabs are made from the rows present at this
    // moment.
    bankTabs();
    form_.binder().refresh();
}

void AdrKonditionen::bankTabs() {
    setUpdatesEnabled(false);
    while (pageframe1->count() > 0) {
        QWidget* w = pageframe1->widget(0);
        // removeTab takes the page out of the tab widget without deleting it, so the page is
        // released separately, once control is back in the event loop.
        pageframe1->removeTab(0);
        w->deleteLater();
    }
    db::Cursor& c = bankCursor(form_, stand_.nadrid);
    const int fAdr = c.fieldIndex(n(B::ban_nadrid)), fTyp = c.fieldIndex(n(B::ban_ntyp));
    for (int r = 0; r < c.rowCount(); ++r) {
        if (!c.isVisible(r) || c.value(r, fAdr).toInt() != stand_.nadrid)
            continue;
        // The type number names the tab: a row with ban_ntyp 2 becomes "Konto 2".
        const QString typ = QString::number(c.value(r, fTyp).toInt());
        QWidget* page = bankSeite(c, r, pageframe1);
        page->setProperty("tag", typ);
        pageframe1->addTab(page, QStringLiteral("Konto ") + typ);
    }
    // The boxes have just been created and know nothing of the form's read-only state, so it is
    // applied after each rebuild.
    ui::reinitReadOnly(pageframe1, form_.lreadonly());
    setUpdatesEnabled(true);
}

}  // namespace mivo::masters
