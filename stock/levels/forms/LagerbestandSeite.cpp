/*
 * Shows the stock page of one article: its entries in a table, its quantity figures, and its stock
 * settings bound to the article and artzusatz cursors. aktivieren is the centre: it has the
 * figures recomputed, copies the stored results into the article's cursor, loads the rows into
 * zeilen_, fills the table and derives the totals. The add, edit and delete buttons lead back to
 * it, so the page shows stored data again. zeilen_ and the table share one row index. einfach_
 * switches to a mode without a list, where the stock box itself can be edited.
 */
#include "stock/levels/forms/LagerbestandSeite.h"

#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "stock/levels/Kennzahlen.h"
#include "stock/levels/forms/ArtlagerForm.h"
#include "stock/levels/forms/Eingabe.h"
#include "stock/postings/forms/Buchungskontext.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::stock::levels::forms {

namespace F = mivo::fields;
namespace A = F::artikel;
using db::Decimal;

namespace {

const QString kArtikel = QStringLiteral("artikel");
const QString kZusatz = QStringLiteral("artzusatz");
QString n(const char* f) { return QString::fromLatin1(f); }
// Only the exact value 1 switches the production fields on; an empty or different setting leaves
// them hidden.
bool produktionsSchalter() { return frame::gettestsetting(QStringLiteral("Änderungen Produktion")).trimmed() == u"1"; }

// The fields the stock routines write while the page is shown.
const QStringList& kennzahlFelder() {
    // Plain column names, because gespeicherteWerteUebernehmen uses the same list for the SELECT
    // and for the lookup in the cursor.
    static const QStringList f{n(A::art_nbestand), n(A::art_nbestellt),  n(A::art_nschbedarf), n(A::art_naufbest),
                               n(A::art_nprod),    n(A::art_nreserviert), n(A::art_nprodbedarf)};
    return f;
}

// One row of the figures grid: caption, bound article field, visibility group and, if info is set,
// a button that opens the details.
struct Kennzahl {
    const char* caption;
    const char* feld;
    const char* tip;
    int sichtbar;  // 0 always, 1 kinds 0, 1, 2 and 5, 2 production switch
    const char* info;  // tooltip of its information button
    // The mode passed to the details form. It has no effect when info is null, so the 0 in those
    // rows does not mean the stock check.
    int modus;
};
// The order here is the order on the page. As an example, the second row binds art_nbestellt, is
// always visible, and its button opens bestandsdetails2 with mode 4.
const Kennzahl kKennzahlen[] = {
    {"Aktueller Bestand", A::art_nbestand, "", 0, "Details zur Bestandsermittlung", 0},
    {"offene Lager-Bestellungen", A::art_nbestellt, "", 0, "Details zu den Lager-Bestellungen", 4},
    {"offene Abruf-Bestellungen", A::art_nabruf, "", 2, "Details zu den Abruf-Bestellungen", 5},
    {"in Produktion", A::art_nprod, "", 1, "Zur Zeit in Produktion befindlichen Artikel", 2},
    {"Reserviert durch Aufträge", A::art_naufbest, "Auftragsbestand", 1, "Details zum Auftragsbestand", 1},
    {"Reserviert durch Lageranf.", A::art_nreserviert, "", 1, "Infos zur Reservierung von Auftragsbeständen", 3},
    {"Reserviert durch Schachtelauf.", A::art_nschbedarf, "Auftragsbestand", 1, nullptr, 0},
    {"Produktionsbedarf", A::art_nprodbedarf, "", 2, nullptr, 0},
    {"Bestellbedarf", A::art_nbesbedarf, "", 2, nullptr, 0},
};

// One check box bound to a yes/no field of the article; an empty tip sets no tooltip.
struct Haken {
    const char* caption;
    const char* feld;
    const char* tip;
};
const Haken kHaken[] = {
    {"Lagerteil", A::art_llager, "Es werden Lagerbestände geführt"},
    {"Kaufteil", A::art_lbestell, "dieser Artikel wird in der Bestellvorschlagsliste angezeigt, falls Lagerartikel"},
    {"Eigenfertigung", A::art_leigen, "Selbstgefertigte Artikel"},
    {"Eigenaufnahme", A::art_leigen2, "dieser Artikel wird selbst in der Inventur aufgenommen"},
    {"Beistellteil", A::art_lbeistell, "dieser Artikel wird vom Kunden beigestellt"},
    {"Fremdbewirtschaftung", A::art_lfremd, ""},
    {"Bestandsprüfung Stückliste", A::art_llager2,
     "bei der Lieferscheinerstellung werden die Bestände der Einzelteile der Stückliste geprüft"},
    {"In Produktionsvorschlagsliste anzeigen", A::art_lprod, "dieser Artikel wird in der Produktionsliste angezeigt"},
    {"Nach Erstellung von Produktions- aufträgen erneut vorschlagen", A::art_lprodstu,
     "Wenn dieser Haken gesetzt ist, wird dieser Artikel in Produktionsaufträgen nicht mehr als Unterposition angelegt, "
     "sondern in der Produktionsvorschlagsliste angezeigt."},
};

}  // namespace

// Brings the given fields of the current article row up to the stored state without touching what
// the user has edited. If the database holds 12 and the cursor an unedited 10, the cursor gets 12;
// an edited 15 stays 15.
void gespeicherteWerteUebernehmen(articles::ArtikelSeitenKontext& kontext, const QStringList& felder) {
    db::Cursor* art = kontext.artikel(false);
    if (!art || art->eof())
        return;
    db::Database& db = kontext.form.session().database();
    // The columns are selected in the order of felder, so index i means the same field in the
    // query result and in the list.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(felder.join(u','), n(A::kTable), n(A::art_nid));
    QSqlQuery q = db.exec(sql, {art->id()});
    // An article without a stored row leaves the cursor as it is.
    if (!q.next())
        return;
    // The row is written directly instead of through setValue, so taking over a stored value
    // leaves the field's state alone and does not count as an edit.
    db::CursorRow& row = art->rowAt(art->position());
    for (int i = 0; i < felder.size(); ++i) {
        const int f = art->fieldIndex(felder[i]);
        // A field the cursor does not carry is skipped, so the list may name more than the cursor
        // has loaded.
        if (f < 0)
            continue;
        // The number takes the decimals of the cursor's field, so it has the same scale as the
        // other values of that column.
        const db::Value v = db::Value::numeric(db::fromVariant(q.value(i)).toDecimal(), art->fields()[std::size_t(f)].decimals);
        if (row.state(f) == db::FieldState::Changed || row.state(f) == db::FieldState::AppendedChanged)
            continue;
        row.values[std::size_t(f)] = v;
        // Value and original move together, so the refreshed field does not differ from its
        // original. A row without originals has no slot to fill.
        if (!row.original.empty())
            row.original[std::size_t(f)] = v;
    }
}

LagerbestandSeite::LagerbestandSeite(articles::ArtikelSeitenKontext& kontext, QWidget* parent)
    : ArtikelSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("lagerbestand"));
    // Kept as a replaceable function that the add, edit and double-click paths share. The form
    // lives on the stack, so its record lock is released when the call returns. An entry that is
    // missing or locked elsewhere is not shown.
    eintragOeffnen = [this](qint64 eintrag, qint64 artikel) {
        ArtlagerForm f(kontext_.form.session().database(), eintrag, artikel, this);
        if (f.gueltig())
            f.exec();
    };
    ui::Binder& binder = kontext_.form.binder();
    // Read once while the page is built; a later change of the switch takes effect with the next
    // page created.
    const bool produktion = produktionsSchalter();
    auto* aussen = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    liste = new QTableWidget(0, 9, this);
    liste->setObjectName(QStringLiteral("curlager"));
    liste->setHorizontalHeaderLabels({QStringLiteral("Lagerort"), QStringLiteral("Datum"), QStringLiteral("Länge"),
                                      QStringLiteral("Breite"), QStringLiteral("Stärke"), QStringLiteral("Bestand"),
                                      QStringLiteral("Details"), QStringLiteral("Charge"), QStringLiteral("Gewicht")});
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->verticalHeader()->hide();
    links->addWidget(liste, 1);
    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [this, knoepfe](const char* text, const char* tip) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setToolTip(QString::fromUtf8(tip));
        knoepfe->addWidget(b);
        return b;
    };
    neu = knopf("Hinzufügen", "Lagerort hinzufügen");
    aendern = knopf("Bearbeiten", "Lagerort bearbeiten");
    weg = knopf("Entfernen", "Lagerort entfernen");
    nullAusblenden = new QCheckBox(QStringLiteral("Null-Bestände ausblenden"), this);
    // The local setting wins and the global one is merely its default, so each choice saved below
    // overrides the global value from then on.
    nullAusblenden->setChecked(
        frame::getsetting(QStringLiteral("notnull"), frame::getglobsetting(QStringLiteral("notnull"), QStringLiteral("0")))
            .toString()
            .toInt() == 1);
    knoepfe->addWidget(nullAusblenden);
    knoepfe->addStretch(1);
    links->addLayout(knoepfe);

    auto* werte = new QGridLayout;
    int r = 0;
    for (const Kennzahl& k : kKennzahlen) {
        auto* label = new QLabel(QString::fromUtf8(k.caption), this);
        auto* box = new ui::BaseTextBox(this);
        box->setObjectName(n(k.feld));
        binder.bind(*box, kArtikel, n(k.feld));
        // All figures start read-only. aktivieren later unlocks the stock box alone, and only in
        // the mode without a list.
        box->setReadOnly(true);
        if (*k.tip)
            box->setToolTip(QString::fromUtf8(k.tip));
        felder.insert(n(k.feld), box);
        werte->addWidget(label, r, 0);
        werte->addWidget(box, r, 1);
        // This compares pointers, not texts. It works because the table takes its names from the
        // same constants; a literal with equal text would not be a reliable match.
        if (k.feld == A::art_nbestand)
            bestandBeschriftung = label;
        if (k.info) {
            auto* info = new QPushButton(QStringLiteral("..."), this);
            info->setMaximumWidth(30);
            info->setToolTip(QString::fromUtf8(k.info));
            // The tooltip text is also the key of the button, so two figures should not share the
            // same info text.
            infoKnoepfe.insert(info->toolTip(), info);
            werte->addWidget(info, r, 2);
            const int modus = k.modus;
            connect(info, &QPushButton::clicked, this, [this, modus] {
                // Mode 0: the stock check with its own form; the others list documents.
                if (modus == 0)
                    nav::openEntryForm({QStringLiteral("bestandsdetails"), {kontext_.artnid, 1}, true, false});
                else
                    nav::openEntryForm({QStringLiteral("bestandsdetails2"), {kontext_.artnid, modus}, true, false});
            });
            // The production switch is settled here for good, while the group depending on the
            // article's kind is decided on each aktivieren.
            info->setVisible(k.sichtbar != 2 || produktion);
        }
        if (k.sichtbar == 2) {
            label->setVisible(produktion);
            box->setVisible(produktion);
        }
        // aktivieren reads this property to find the labels and boxes of group 1, since the labels
        // are not kept in members.
        label->setProperty("sichtbar", k.sichtbar);
        box->setProperty("sichtbar", k.sichtbar);
        ++r;
    }
    // Creates a row for a figure that is no article field. These boxes are not bound; aktivieren
    // and bestandAktualisieren fill them. Box and label come in by reference so that the members
    // get set.
    const auto anzeige = [&](const char* caption, QLineEdit*& box, QLabel*& label) {
        label = new QLabel(QString::fromUtf8(caption), this);
        box = new QLineEdit(this);
        box->setReadOnly(true);
        werte->addWidget(label, r, 0);
        werte->addWidget(box, r++, 1);
    };
    QLabel* verfuegbarLabel = nullptr;
    anzeige("Verfügbare Menge", verfuegbar, verfuegbarLabel);
    anzeige("Aktueller Bestand (m)", meter, meterBeschriftung);
    anzeige("Aktueller Bestand (kg)", kilo, kiloBeschriftung);
    struct Eingabe {
        const char* caption;
        const char* feld;
        const char* tip;
    };
    // Unlike the figures above, these three can be edited and are stored with the article through
    // the binder.
    for (const Eingabe& e : {Eingabe{"Mindestbestand", A::art_nmbest, ""},
                             Eingabe{"Bestellvorschlagsmenge", A::art_nbmenge,
                                     "Menge die zur Bestellung vorgeschlagen werden soll, falls Mindestbestand unterschritten"},
                             Eingabe{"Produktionsmenge", A::art_npmenge, "diese Menge wird als Vorschlag in der Produktionsliste angezeigt"}}) {
        auto* label = new QLabel(QString::fromUtf8(e.caption), this);
        auto* box = new ui::BaseTextBox(this);
        box->setObjectName(n(e.feld));
        binder.bind(*box, kArtikel, n(e.feld));
        if (*e.tip)
            box->setToolTip(QString::fromUtf8(e.tip));
        if (e.feld == A::art_nbmenge)
            label->setToolTip(QStringLiteral("diese Menge wird beim Bestellvorschlag angezeigt"));
        // These boxes join the same map but carry no "sichtbar" property. It reads as 0, so
        // aktivieren leaves their visibility alone.
        felder.insert(n(e.feld), box);
        werte->addWidget(label, r, 0);
        werte->addWidget(box, r++, 1);
    }
    auto* bewertung = new ui::BaseOptGrp(QStringLiteral("Bewertung"), this);
    bewertung->setObjectName(n(A::art_nlagart));
    for (const char* o : {"Standard", "FIFO", "LIFO"})
        bewertung->addOption(QString::fromLatin1(o));
    binder.bind(*bewertung, kArtikel, n(A::art_nlagart));
    werte->addWidget(bewertung, r++, 0, 1, 3);
    auto* ort = new ui::BaseComboText(this);
    ort->setObjectName(n(F::artzusatz::arz_nlagerid));
    ort->settings.ntype = 7;
    ort->settings.canzeigefeld = n(F::lagerplatz::lpl_cbez);
    // The combo is bound only if lookup type 7 is registered; otherwise it stays visible but
    // disabled and writes nothing to artzusatz.
    if (ui::lookupTypeRow(7))
        binder.bind(*ort, kZusatz, n(F::artzusatz::arz_nlagerid));
    else
        ort->setEnabled(false);
    werte->addWidget(new QLabel(QStringLiteral("Lagerort"), this), r, 0);
    werte->addWidget(ort, r++, 1, 1, 2);
    werte->setRowStretch(r, 1);

    auto* flags = new QVBoxLayout;
    ui::BaseCheckBox* prod = nullptr;
    ui::BaseCheckBox* prodstu = nullptr;
    // The loop also picks out the two production check boxes. Both fields must stay in kHaken,
    // because the code below uses prod and prodstu without a null check.
    for (const Haken& h : kHaken) {
        auto* c = new ui::BaseCheckBox(QString::fromUtf8(h.caption), this);
        c->setObjectName(n(h.feld));
        if (*h.tip)
            c->setToolTip(QString::fromUtf8(h.tip));
        binder.bind(*c, kArtikel, n(h.feld));
        flags->addWidget(c);
        if (h.feld == A::art_lprod)
            prod = c;
        if (h.feld == A::art_lprodstu)
            prodstu = c;
    }
    prodstu->setVisible(produktion);
    // This only informs the user: neither check box is changed, and the combination can still be
    // stored.
    connect(prodstu, &ui::BaseCheckBox::userChanged, this, [prod, prodstu] {
        if (prodstu->isChecked() && !prod->isChecked())
            frame::basemsgbox(QStringLiteral("Wenn dieser Haken gesetzt ist, muss auch der Haken \"In Produktionsvorschlagsliste "
                                             "anzeigen\" gesetzt werden!"),
                              frame::IconInformation, QStringLiteral("mivo"));
    });
    flags->addStretch(1);

    aussen->addLayout(links, 3);
    aussen->addLayout(werte, 2);
    aussen->addLayout(flags, 1);

    connect(neu, &QPushButton::clicked, this, &LagerbestandSeite::hinzufuegen);
    connect(aendern, &QPushButton::clicked, this, &LagerbestandSeite::bearbeiten);
    connect(weg, &QPushButton::clicked, this, &LagerbestandSeite::entfernen);
    connect(liste, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // The table index is used directly on zeilen_, which holds as long as the table is not
        // sorted separately.
        if (row >= 0 && row < int(zeilen_.size()))
            eintragOeffnen(zeilen_[std::size_t(row)].id, kontext_.artnid);
    });
    connect(liste, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        // Without a list zeilen_ is empty, and a recalculation would replace the article's stock
        // with the total of no entries.
        if (!einfach_)
            bestandAktualisieren();
    });
    connect(nullAusblenden, &QCheckBox::clicked, this, [this](bool an) {
        // Saved before the reload and kept for the next time the page is built; the reload itself
        // reads the check box.
        frame::savesetting(QStringLiteral("notnull"), an ? QStringLiteral("1") : QStringLiteral("0"));
        aktivieren(false);
    });
}

void LagerbestandSeite::aktivieren(bool) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frame::setStatusText(QStringLiteral("Lagerbuchungen"));
    db::Cursor* art = kontext_.artikel(false);
    // Set before anything touches the table, because clearing it can fire currentCellChanged,
    // whose handler asks einfach_.
    einfach_ = frame::getglobsetting(QStringLiteral("einflager"), QStringLiteral("0")).trimmed() != u"0";
    try {
        db::DataSession& session = kontext_.form.session();
        // This must run before the next line: it updates the stored figures, and only then can
        // they be copied into the cursor. Its progress texts go to the status bar.
        kennzahlenAktualisieren(session, kontext_.artnid, [](const QString& t) { frame::setStatusText(t); });
        gespeicherteWerteUebernehmen(kontext_, kennzahlFelder());
        if (!einfach_) {
            // Without an article both flags are false. They tell bestandsliste and later
            // bestandssummen whether length and width count for this article.
            const bool laenge = art && art->value(n(A::art_lhoch)).toBool();
            const bool breite = art && art->value(n(A::art_lbreit)).toBool();
            // Replaced before listeZeigen, since filling the table can trigger
            // bestandAktualisieren, which sums up zeilen_.
            zeilen_ = bestandsliste(session.database(), kontext_.artnid, nullAusblenden->isChecked(), laenge, breite);
            listeZeigen();
            // Called explicitly because listeZeigen reaches it through the signal only when the
            // current cell changes; a reload with the same row selected would keep old totals.
            bestandAktualisieren();
        } else {
            zeilen_.clear();
            liste->setRowCount(0);
            ersterLagerplatz(session);
        }
        const int nfert = art ? int(art->value(n(A::art_nfert)).toInt()) : 0;
        // The figures of group 1 are shown for kinds 0, 1, 2 and 5. An article of kind 3, for
        // instance, keeps the stock and the purchase orders but loses the reservation figures.
        const bool arten = nfert == 0 || nfert == 1 || nfert == 2 || nfert == 5;
        for (ui::BaseTextBox* box : felder)
            if (box->property("sichtbar").toInt() == 1)
                box->setVisible(arten);
        // The labels are found among the page's direct children, so a label of group 1 must keep
        // the page as its parent.
        for (QObject* o : children())
            if (auto* label = qobject_cast<QLabel*>(o); label && label->property("sichtbar").toInt() == 1)
                label->setVisible(arten);
        // With a list the stock is the total of the entries and must not be typed over. Without
        // one, this box is where it is entered.
        felder.value(n(A::art_nbestand))->setReadOnly(!einfach_);
        neu->setVisible(!einfach_);
        aendern->setVisible(!einfach_);
        liste->setVisible(!einfach_);
        // The available quantity as stored now (the article's stock as this page computed it).
        Decimal frei = art ? art->value(n(A::art_nbestand)).toDecimal() : Decimal();
        if (art && art->value(n(A::art_llager2)).toBool())
            frei = verfuegbareMenge(session, kontext_.artnid);
        verfuegbar->setText(zahlText(frei, 3));
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconExclamation);
    }
    // Outside the try, so the buttons are set after an error too. In the mode without a list
    // zeilen_ is empty, which disables both.
    aendern->setEnabled(!zeilen_.empty());
    weg->setEnabled(!zeilen_.empty());
    frame::setStatusText(QString());
    // The cursor row was partly written directly, so the bound boxes have to be told to read it
    // again.
    kontext_.form.binder().refresh();
    // Reached after an error as well, since the catch above does not rethrow. Qt stacks override
    // cursors, so a return between setting and restoring would leave the wait cursor on.
    QApplication::restoreOverrideCursor();
}

// Table row i shows zeilen_[i]. Editing and deleting depend on this match, so rows must not be
// skipped or reordered here.
void LagerbestandSeite::listeZeigen() {
    liste->setRowCount(int(zeilen_.size()));
    for (int i = 0; i < int(zeilen_.size()); ++i) {
        const Bestandszeile& z = zeilen_[std::size_t(i)];
        const QString texte[] = {z.lagerort,  datumText(z.datum), zahlText(z.laenge, 2), zahlText(z.breite, 2),
                                 zahlText(z.staerke, 2), zahlText(z.bestand, 3), z.details, z.charge, zahlText(z.gewicht, 2)};
        for (int c = 0; c < 9; ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            // The entry's id travels with the first cell of its row, beside the index into
            // zeilen_.
            if (c == 0)
                item->setData(Qt::UserRole, z.id);
            // Columns 2 to 5 are length, width, thickness and stock, aligned right so that their
            // digits line up.
            if (c >= 2 && c <= 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            liste->setItem(i, c, item);
        }
    }
    // Selects the first row when none is current, so the edit and delete buttons have a target. A
    // selection that survived the reload stays where it is.
    if (!zeilen_.empty() && liste->currentRow() < 0)
        liste->setCurrentCell(0, 0);
}

// Derives the article's total from the listed entries, writes it into the cursor if it differs,
// and shows the totals in metres and kilograms where they exist. The database is not written here;
// the change is stored with the article.
void LagerbestandSeite::bestandAktualisieren() {
    db::Cursor* art = kontext_.artikel(false);
    if (!art)
        return;
    const bool laenge = art->value(n(A::art_lhoch)).toBool();
    const bool breite = art->value(n(A::art_lbreit)).toBool();
    namespace E = F::mengeneinheit;
    // Reads the name of the article's stock unit by its id; an id without a row gives an empty
    // text.
    const QVariant einheit =
        kontext_.form.session().database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", E::ein_cbez, E::kTable, E::ein_nid),
                                                 {art->value(n(A::art_neinid2)).toInt()});
    // An article without a stock unit names none, not an empty pair of brackets.
    const QString einheitText = einheit.toString().trimmed();
    bestandBeschriftung->setText(einheitText.isEmpty() ? QStringLiteral("Aktueller Bestand")
                                                       : QStringLiteral("Aktueller Bestand (%1)").arg(einheitText));
    const Bestandssummen s = bestandssummen(zeilen_, laenge, breite);
    // A view option must not change the stored stock: with entries hidden the article keeps
    // the total its stored entries give.
    if (!nullAusblenden->isChecked() && art->value(n(A::art_nbestand)).toDecimal() != s.bestand)
        art->setValue(n(A::art_nbestand), db::Value::numeric(s.bestand, 3));
    // bestandssummen leaves out a total that does not apply to the article. Box and label are then
    // hidden together.
    meter->setText(s.meter ? zahlText(*s.meter, 3) : QString());
    kilo->setText(s.kilo ? zahlText(*s.kilo, 3) : QString());
    meter->setVisible(bool(s.meter));
    meterBeschriftung->setVisible(bool(s.meter));
    kilo->setVisible(bool(s.kilo));
    kiloBeschriftung->setVisible(bool(s.kilo));
    // setValue above changed the cursor, not the box, so the stock box is refreshed to show the
    // new total.
    felder.value(n(A::art_nbestand))->refreshFromCursor();
}

void LagerbestandSeite::hinzufuegen() {
    // The article is saved first, because a new entry is stored against the article's row, which
    // must exist by then. If saving is refused, no entry form opens.
    if (!kontext_.form.saveall())
        return;
    eintragOeffnen(0, kontext_.artnid);
    // Reloads after a cancel as well, which also brings in postings made elsewhere in the
    // meantime.
    aktivieren(false);
}

void LagerbestandSeite::bearbeiten() {
    const int row = liste->currentRow();
    // currentRow is -1 when nothing is selected. The upper bound guards the access if table and
    // zeilen_ differ in length.
    if (row < 0 || row >= int(zeilen_.size()))
        return;
    eintragOeffnen(zeilen_[std::size_t(row)].id, kontext_.artnid);
    aktivieren(false);
}

void LagerbestandSeite::entfernen() {
    const int row = liste->currentRow();
    if (row < 0 || row >= int(zeilen_.size()))
        return;
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen?"), frame::ButtonsYesNo + frame::IconQuestion,
                          QStringLiteral("Löschen")) == frame::ResultYes) {
        try {
            // The posting context is created inside the try, so a failure while preparing it is
            // reported like a failed deletion.
            StockContext k = postings::forms::buchungskontext(kontext_.form.session().database());
            // Only a missing entry gets a message here; other outcomes pass without one, and the
            // reloaded list shows the result.
            if (eintragLoeschen(k, zeilen_[std::size_t(row)].id) == Loeschausgang::NichtGefunden)
                frame::basemsgbox(QStringLiteral("Datensatz wurde nicht gefunden!"), frame::IconStop, QStringLiteral("Löschen"));
        } catch (const std::exception& e) {
            frame::basemsgbox(QStringLiteral("Löschen nicht erfolgreich") + QStringLiteral("\r") + frame::userErrorMessage(e),
                              frame::IconStop, QStringLiteral("Löschen"));
        }
    }
    // Runs after a "no", a missing entry and an error too, so an entry deleted elsewhere
    // disappears from the list.
    aktivieren(false);
}

}  // namespace mivo::stock::levels::forms
