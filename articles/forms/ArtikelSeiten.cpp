/*
 * Implements the article form's simpler pages and the creation of an article's costing parameters.
 * Constructors build the controls and bind fields to the article table; aktivieren then positions
 * cursors and loads what depends on the article. The pages share the form's session, so a cursor
 * opened by one is found by the others under its alias. Most edits stay in the buffer until the
 * form is saved, but TexteSeite commits added and deleted texts at once.
 */
#include "articles/forms/ArtikelSeiten.h"

#include "articles/forms/ArtikelBeschreibung.h"
#include "articles/forms/ArtikelBeschreibungSeiten.h"

#include "articles/ArtikelSpeichern.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/RecordAccess.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Decimal.h"
#include "schema/Fields.h"
#include "ui/base/BaseAnhang.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseEditRtf2.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/StandardForm2.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QLabel>
#include <QVBoxLayout>

namespace mivo::articles {

namespace F = mivo::fields;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

}  // namespace

// ---- Description page ----
QWidget* beschreibungsseiteBauen(ui::StandardForm2& form, ArtikelFormStand& stand, QWidget* parent) {
    auto* seite = new ArtikelBeschreibung(form, stand, parent);
    seite->setObjectName(QStringLiteral("Beschreibung"));
    return seite;
}

BeschreibungSeite::BeschreibungSeite(ArtikelSeitenKontext& kontext, QWidget* parent)
    : ArtikelSeite(parent), kontext_(kontext) {
    inhalt = beschreibungsseiteBauen(kontext_.form, kontext_.stand, this);
    flach()->addWidget(inhalt);
}

void BeschreibungSeite::aktivieren(bool erstes) {
    db::Cursor* a = kontext_.artikel();
    if (!a)
        return;
    if (auto* seite = qobject_cast<ArtikelBeschreibung*>(inhalt)) {
        // The inner pages are arranged once, before the first update; repeating it on later
        // activations would throw the user back to the opening's inner page.
        if (erstes && seite->seiten)
            seite->seiten->einrichten(kontext_.entfernteSeiten, kontext_.lagerSeitenAktiv, kontext_.innenSeite);
        seite->aktualisieren();  // the weight rule included
    }
    // Read from the buffer at each activation, so a number or short text changed there shows in
    // the caption when the user returns to this page.
    kontext_.form.setWindowTitle(a->value(n(F::artikel::art_nnr)).toString().trimmed() + u' ' +
                                 a->value(n(F::artikel::art_ckbez)).toString().trimmed());
}

KategorienSeite::KategorienSeite(ArtikelSeitenKontext& kontext, ui::RightsCheck rechte, QWidget* parent)
    : ArtikelSeite(parent), kontext_(kontext) {
    baum = new ui::KatTreeView(kontext_.form, std::move(rechte), this);
    baum->setObjectName(QStringLiteral("kattreeview1"));
    flach()->addWidget(baum);
}

void KategorienSeite::aktivieren(bool erstes) {
    if (!erstes)
        return;
    // Type and article are set ahead of start(), which itself is handed only the caller's folder.
    baum->ntype = kontext_.ntype;
    baum->nzuord = kontext_.artnid;
    baum->start(kontext_.nkat);
}

BemerkungenSeite::BemerkungenSeite(ArtikelSeitenKontext& kontext, QWidget* parent)
    : ArtikelSeite(parent), kontext_(kontext) {
    auto* l = new QVBoxLayout(this);
    const QString alias = n(F::artikel::kTable);
    l->addWidget(new ui::BaseLabel(QStringLiteral("Bemerkung"), this));
    bemerkung = new ui::BaseEdit(this);
    bemerkung->setObjectName(F::artikel::art_mbem);
    kontext_.form.binder().bind(*bemerkung, alias, n(F::artikel::art_mbem));
    l->addWidget(bemerkung, 1);
    l->addWidget(new ui::BaseLabel(QStringLiteral("Bemerkungen Konstruktion"), this));
    konstruktion = new ui::BaseEdit(this);
    konstruktion->setObjectName(F::artikel::art_mbem2);
    kontext_.form.binder().bind(*konstruktion, alias, n(F::artikel::art_mbem2));
    l->addWidget(konstruktion, 1);
    // The order matters: the frame answers bemerkungGeaendert by reading the remark from the
    // cursor, so the edit has to be confirmed before the signal goes out.
    connect(bemerkung, &ui::BaseEdit::userChanged, this, [this] {
        bemerkung->confirm();
        emit bemerkungGeaendert();
    });
    // No signal here, because the mark on the page's button depends on the first remark alone.
    connect(konstruktion, &ui::BaseEdit::userChanged, this, [this] { konstruktion->confirm(); });
}

void BemerkungenSeite::aktivieren(bool) {
    // Called for its side effect: it puts the article cursor, to which both edits are bound, on
    // this article again, and reports when the article is missing.
    kontext_.artikel();
}

// With free folders on and the base "D:/Docs", article 42 gets "D:/Docs/ART42"; otherwise, with
// the program in "C:/mivo", "C:/mivo/Zeichnungen/ART42". If the program path is empty too, the
// current directory takes its place. The name rests on the record id, so changing the article
// number does not move the attachments.
QString anhangOrdner(qint64 artikel) {
    QString basis;
    if (frame::getglobsetting(QStringLiteral("Freie Ordner für Anhänge"), QStringLiteral("0")).trimmed() == u"1")
        basis = frame::getglobsetting(QStringLiteral("ArtikelOrdner")).trimmed();
    if (basis.isEmpty()) {
        const QString programm = frame::appContext().paths.cdefpath;
        basis = QDir(programm.isEmpty() ? QDir::currentPath() : programm).filePath(QStringLiteral("Zeichnungen"));
    }
    return QDir(QDir::fromNativeSeparators(basis)).filePath(QStringLiteral("ART%1").arg(artikel));
}

AnhaengeSeite::AnhaengeSeite(ArtikelSeitenKontext& kontext, QWidget* parent) : ArtikelSeite(parent), kontext_(kontext) {
    auto* l = new QVBoxLayout(this);
    l->addWidget(new ui::BaseLabel(QStringLiteral("Diese Dateien können in der Artikel-Übersicht angezeigt werden"), this));
    anhaenge = new ui::BaseAnhang(kontext_.form, this);
    anhaenge->setObjectName(QStringLiteral("baseanhang1"));
    l->addWidget(anhaenge, 1);
}

void AnhaengeSeite::aktivieren(bool) {
    if (!kontext_.artikel())
        return;
    const QString ordner = anhangOrdner(kontext_.artnid);
    // Opening the page is enough to create the folder, even if no file is ever attached.
    QDir().mkpath(ordner);
    anhaenge->setFolder(ordner);
    anhaenge->setControlSource(n(F::artikel::kTable) + u'.' + n(F::artikel::art_cdatei));
    // Reloaded last, when both the folder and the field holding the file list are set.
    anhaenge->reload();
}

TexteSeite::TexteSeite(ArtikelSeitenKontext& kontext, QWidget* parent) : ArtikelSeite(parent), kontext_(kontext) {
    QVBoxLayout* l = flach();
    grid = new ui::BaseGrid(this, kontext_.form.lreadonly());
    grid->setObjectName(QStringLiteral("grid1"));
    l->addWidget(grid, 2);
    auto* knoepfe = new QHBoxLayout;
    neu = new QPushButton(QStringLiteral("Hinzufügen"), this);
    weg = new QPushButton(QStringLiteral("Löschen"), this);
    knoepfe->addWidget(neu);
    knoepfe->addWidget(weg);
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);
    connect(neu, &QPushButton::clicked, this, [this] { hinzufuegen(); });
    connect(weg, &QPushButton::clicked, this, [this] { loeschen(); });
    l->addWidget(new ui::BaseLabel(QStringLiteral("Maschinenbezeichnung in Kundensprache"), this));
    maschine = new ui::BaseEditRtf2(this);
    maschine->setObjectName(F::artikel::art_mbezkunde);
    kontext_.form.binder().bind(*maschine->edit, n(F::artikel::kTable), n(F::artikel::art_mbezkunde));
    l->addWidget(maschine, 1);
    // The read-only state is taken once, when the page is built, for the buttons here as for the
    // grid above.
    for (QPushButton* b : {neu, weg})
        b->setEnabled(!kontext_.form.lreadonly());
}

void TexteSeite::hinzufuegen() {
    db::DataSession& s = kontext_.form.session();
    const QString alias = n(F::postexte::kTable);
    db::Cursor* c = s.cursor(alias);
    // The cursor is opened by aktivieren; before the first activation adding does nothing.
    if (!c)
        return;
    // The lines below write to and commit the cursor's current row, so they rely on the new record
    // being the current one.
    frame::neuer_datensatz(s, alias, n(F::postexte::pot_nid));
    // The table is opened by this key; without it the new text would not be found for the article
    // the next time.
    c->setValue(n(F::postexte::pot_nartid), kontext_.artnid);
    // The new text is stored at once; it stays when the form is cancelled.
    s.commit(*c, db::CommitScope::CurrentRow);
    grid->refresh();
}

void TexteSeite::loeschen() {
    db::DataSession& s = kontext_.form.session();
    db::Cursor* c = s.cursor(n(F::postexte::kTable));
    // At the end of the rows, as with an empty list, there is no current text to delete.
    if (!c || c->eof())
        return;
    // There is no question first, and since the deletion is committed right away, cancelling the
    // form does not bring the text back.
    c->markDeleted();
    s.commit(*c, db::CommitScope::CurrentRow);
    // The cursor stood on the row just deleted, so it is moved to a remaining one before the grid
    // redraws.
    c->first();
    grid->refresh();
}

void TexteSeite::aktivieren(bool) {
    db::DataSession& s = kontext_.form.session();
    const QString alias = n(F::postexte::kTable);
    // Opened once per session and limited to this article's texts; later activations reuse the
    // cursor with its rows.
    if (!s.cursor(alias))
        s.openTable(alias, alias, db::OpenSpec::byKey(n(F::postexte::pot_nartid), kontext_.artnid));
    // Every activation starts at the first text again, wherever the cursor was left.
    s.cursor(alias)->first();
    grid->setRecordSource(s, alias,
                          {{n(F::postexte::pot_cname), n(F::postexte::pot_cname), QStringLiteral("Überschrift")},
                           {n(F::postexte::pot_mtext), n(F::postexte::pot_mtext), QStringLiteral("Text")}});
    grid->verticalHeader()->setDefaultSectionSize(75);
    grid->setColumnWidth(0, 200);
    grid->setColumnWidth(1, 500);
}

// Fills the row in two passes: general defaults for surcharges 1 to 3, then the "Vorkalkulation"
// section for 1 to 6, which overrides the first pass where it has something to say. The passes
// must keep this order.
bool kalkparaAnlegen(ArtikelSeitenKontext& kontext) {
    namespace K = F::kalkpara;
    db::DataSession& s = kontext.form.session();
    const QString alias = n(K::kTable);
    db::Cursor* c = s.cursor(alias);
    if (!c)
        c = &s.openTable(alias, alias, db::OpenSpec::byKey(n(K::kal_nartid), kontext.artnid));
    // An existing row is never touched, so changed defaults reach only articles that have no
    // parameters yet.
    if (c->first())
        return false;
    frame::neuer_datensatz(s, alias, n(K::kal_nid));
    c->setValue(n(K::kal_nartid), kontext.artnid);
    // Accepts a decimal comma: "12,5" is read as 12.5. Blank text gives no value, as opposed to
    // zero, so callers can leave the field alone.
    const auto zahl = [](const QString& text) -> std::optional<db::Decimal> {
        QString t = text.trimmed();
        t.replace(u',', u'.');
        return t.isEmpty() ? std::nullopt : db::Decimal::parse(t);
    };
    // The field's present value serves as the setting's default; a missing setting thus writes
    // back what was there, and a blank one writes nothing.
    const auto nummer = [&](const QString& feld, const QString& schluessel) {
        const QString jetzt = c->value(feld).toString();
        if (const auto d = zahl(frame::getglobsetting(schluessel, jetzt)))
            c->setValue(feld, *d);
    };
    // For i = 2 the name kal_cpara2 comes from "Aufschlag2", kal_npara2 from "NAufschlag2" and
    // kal_npar12 from "TAufschlag2".
    for (int i = 1; i <= 3; ++i) {
        const QString name = QStringLiteral("kal_cpara%1").arg(i);
        c->setValue(name, frame::getglobsetting(QStringLiteral("Aufschlag%1").arg(i), c->value(name).toString()).trimmed());
        nummer(QStringLiteral("kal_npara%1").arg(i), QStringLiteral("NAufschlag%1").arg(i));
        nummer(QStringLiteral("kal_npar1%1").arg(i), QStringLiteral("TAufschlag%1").arg(i));
    }
    const QString abschnitt = QStringLiteral("Vorkalkulation");
    for (int i = 1; i <= 6; ++i) {
        const QString name = frame::getglobsetting(QStringLiteral("Aufschlagsbezeichnung%1").arg(i), {}, abschnitt).trimmed();
        // Only a filled name replaces the one from the first pass; a blank one would otherwise
        // erase it.
        if (!name.isEmpty())
            c->setValue(QStringLiteral("kal_cpara%1").arg(i), name);
        const auto wert = zahl(frame::getglobsetting(QStringLiteral("Aufschlagswert%1").arg(i), {}, abschnitt));
        // Zero counts as not set. With "NAufschlag2" at 10, an "Aufschlagswert2" of "12,5" makes
        // the field 12.5, while "0" leaves it at 10.
        if (wert && !wert->isZero())
            c->setValue(QStringLiteral("kal_npara%1").arg(i), *wert);
    }
    return true;
}

}  // namespace mivo::articles
