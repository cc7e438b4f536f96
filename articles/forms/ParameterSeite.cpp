/*
 * Shows the article's parameters as a tree beside input boxes bound to the cursor `merkmale`,
 * whose current row ties the two together. A click moves the cursor to the row with the node's id,
 * fills in the group name and refreshes the boxes. Adding, copying and deleting change rows
 * through that cursor and then call auffrischen(), which rebuilds the tree before it refreshes the
 * page. The rebuild also renews nmax, from which the next parameter number is taken. While the
 * bound boxes are being refreshed, nogridrefresh keeps the tree from being rebuilt.
 */
#include "articles/forms/ParameterSeite.h"

#include "articles/pages/Merkmalbaum.h"
#include "articles/pages/Seitenregeln.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace mivo::articles {

namespace M = mivo::fields::merkmale;
namespace ein = mivo::fields::mengeneinheit;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kMerkmale = QStringLiteral("merkmale");

// One small picture per kind: a coloured square with the kind's number.
QIcon artBild(int art) {
    static const QColor farben[] = {Qt::gray, QColor(0x2e, 0x7d, 0x32), QColor(0x15, 0x65, 0xc0), QColor(0x6d, 0x4c, 0x41),
                                    QColor(0xef, 0x6c, 0x00), QColor(0x8e, 0x24, 0xaa)};
    QPixmap p(16, 16);
    // Index 0, gray, catches each kind outside 1 to 5, so the array is never read past its end:
    // kind 7 gives a gray square with a 7 on it.
    p.fill(farben[(art >= 1 && art <= 5) ? art : 0]);
    QPainter m(&p);
    m.setPen(Qt::white);
    m.drawText(p.rect(), Qt::AlignCenter, QString::number(art));
    return QIcon(p);
}

// Cancel and "nothing ticked" are different answers: Cancel gives nullopt, OK without a tick gives
// an empty list. The id travels in the item's user data, so the text shown is free to change.
std::optional<QList<qint64>> loeschDialog(const QList<QPair<qint64, QString>>& zeilen, qint64 aktuell) {
    QDialog d;
    d.setWindowTitle(QStringLiteral("Parameter löschen"));
    auto* liste = new QListWidget(&d);
    for (const auto& [id, text] : zeilen) {
        auto* item = new QListWidgetItem(text, liste);
        item->setData(Qt::UserRole, id);
        item->setCheckState(id == aktuell ? Qt::Checked : Qt::Unchecked);
    }
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(liste);
    l->addWidget(knoepfe);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    QList<qint64> r;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked)
            r << liste->item(i)->data(Qt::UserRole).toLongLong();
    return r;
}
}  // namespace

ParameterSeite::ParameterSeite(ArtikelSeitenKontext& kontext, QWidget* parent) : ArtikelSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("parameter"));
    loeschAuswahl = loeschDialog;
    db::DataSession& s = kontext_.form.session();
    // A cursor that is already open is reused, so rows waiting in its buffer are kept. It has to
    // exist before the tree is built from it further down.
    if (!s.cursor(kMerkmale))
        s.openTable(n(M::kTable), kMerkmale, db::OpenSpec::byKey(n(M::mer_nartid), kontext_.artnid));
    ui::Binder& binder = kontext_.form.binder();

    baum = new QTreeWidget(this);
    baum->setObjectName(QStringLiteral("tree1"));
    baum->setHeaderHidden(true);
    // itemClicked comes from the mouse, not from setCurrentItem(), so the selections made by code
    // in baumAufbauen() and knotenGeklickt() do not call the handler again.
    connect(baum, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { knotenGeklickt(item->data(0, Qt::UserRole).toLongLong()); });

    eingaben = new QWidget(this);
    auto* g = new QGridLayout(eingaben);
    int r = 0;
    // Builds one captioned row bound to a field and moves the shared row counter r on. The field
    // name doubles as the object name.
    const auto box = [&](const QString& caption, const char* feld, const QString& tip = {}) {
        g->addWidget(new ui::BaseLabel(caption, eingaben), r, 0);
        auto* b = new ui::BaseTextBox(eingaben);
        b->setObjectName(n(feld));
        b->setToolTip(tip);
        binder.bind(*b, kMerkmale, n(feld));
        g->addWidget(b, r++, 1, 1, 2);
        return b;
    };
    g->addWidget(new ui::BaseLabel(QStringLiteral("Art"), eingaben), r, 0);
    art = new ui::BaseCombo(eingaben);
    art->setObjectName(n(M::mer_nart));
    // Captions and kind numbers are paired by position: "Eingabefeld" is stored as 1 and "Auswahl"
    // as 5. A new kind needs an entry in both lists and a colour in artBild().
    art->setRowSource({QStringLiteral("Eingabefeld"), QStringLiteral("Berechnungsfeld"), QStringLiteral("Textfeld"),
                       QStringLiteral("Auswahlbox"), QStringLiteral("Auswahl")},
                      {1, 2, 3, 4, 5});
    binder.bind(*art, kMerkmale, n(M::mer_nart));
    connect(art, &ui::BaseCombo::userChanged, this, &ParameterSeite::artVerlassen);
    g->addWidget(art, r++, 1, 1, 2);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Gruppe"), eingaben), r, 0);
    eltern = new QLineEdit(eingaben);
    eltern->setObjectName(QStringLiteral("eltern"));
    eltern->setReadOnly(true);
    g->addWidget(eltern, r++, 1, 1, 2);
    const QString fuerFormeln = QStringLiteral("für die Verwendung in Formeln");
    box(QStringLiteral("Parameter-Nr."), M::mer_nnr, fuerFormeln);
    box(QStringLiteral("Bezeichnung"), M::mer_cbez)->setInputLimit(150);
    box(QStringLiteral("Kurzbezeichnung"), M::mer_ckbez, fuerFormeln)->setInputLimit(30);
    box(QStringLiteral("Eingabemaske"), M::mer_cmaske)->setInputLimit(50);
    // As box(), but for long texts. A welche other than 0 adds an f(x) button that hands this
    // number to formel(); with 0 the memo stays without one.
    const auto memo = [&](const QString& caption, const char* feld, int welche) {
        g->addWidget(new ui::BaseLabel(caption, eingaben), r, 0);
        auto* e = new ui::BaseEdit(eingaben);
        e->setObjectName(n(feld));
        e->setMaximumHeight(60);
        binder.bind(*e, kMerkmale, n(feld));
        g->addWidget(e, r, 1);
        if (welche) {
            auto* k = new ui::BaseButton(QString(), eingaben);
            k->setObjectName(QStringLiteral("formel%1").arg(welche));
            k->setText(QStringLiteral("f(x)"));
            connect(k, &QPushButton::clicked, this, [this, welche] { formel(welche); });
            g->addWidget(k, r, 2);
        }
        ++r;
    };
    memo(QStringLiteral("Beschreibungstext"), M::mer_mtext, 0);
    memo(QStringLiteral("Plausibilität"), M::mer_mauswahl, 0);
    memo(QStringLiteral("Berechnungsformel"), M::mer_mformel1, 1);
    memo(QStringLiteral("Anzeigen wenn"), M::mer_mformel2, 2);
    bedingung = new QLineEdit(eingaben);
    bedingung->setObjectName(QStringLiteral("bedingung"));
    bedingung->setReadOnly(true);
    g->addWidget(bedingung, r++, 1, 1, 2);
    auto* flags = new QHBoxLayout;
    for (const auto& [caption, feld] : {std::pair{"Verkauf", M::mer_lv}, std::pair{"Einkauf", M::mer_le},
                                        std::pair{"Produktion", M::mer_lp}}) {
        auto* c = new ui::BaseCheckBox(QString(), eingaben);
        c->setText(QString::fromUtf8(caption));
        c->setObjectName(n(feld));
        binder.bind(*c, kMerkmale, n(feld));
        flags->addWidget(c);
    }
    g->addLayout(flags, r++, 1, 1, 2);

    auto* knoepfe = new QHBoxLayout;
    // These buttons are children of the page, not of `eingaben`. Disabling the input area when
    // there is no row therefore leaves "Hinzufügen" usable, which is how the first parameter gets
    // in.
    const auto knopf = [&](const QString& text, const QString& name, void (ParameterSeite::*slot)()) {
        auto* k = new ui::BaseButton(QString(), this);
        k->setText(text);
        k->setObjectName(name);
        connect(k, &QPushButton::clicked, this, slot);
        knoepfe->addWidget(k);
        return k;
    };
    hinzu = knopf(QStringLiteral("Hinzufügen"), QStringLiteral("hinzufuegen"), &ParameterSeite::hinzufuegen);
    unter = knopf(QStringLiteral("Auswahl"), QStringLiteral("unterzeile"), &ParameterSeite::unterzeileHinzufuegen);
    kopie = knopf(QStringLiteral("Kopieren"), QStringLiteral("kopieren"), &ParameterSeite::kopieren);
    weg = knopf(QStringLiteral("Löschen"), QStringLiteral("loeschen"), &ParameterSeite::loeschen);
    knoepfe->addStretch();

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(eingaben);
    rechts->addLayout(knoepfe);
    rechts->addStretch();
    auto* l = new QHBoxLayout(this);
    l->addWidget(baum, 2);
    l->addLayout(rechts, 3);

    // The first node is opened as if it had been clicked, which sets cursor, group name and boxes
    // together. With an empty tree only the page state is refreshed, and that disables the inputs.
    baumAufbauen();
    if (baum->topLevelItemCount() > 0)
        knotenGeklickt(baum->topLevelItem(0)->data(0, Qt::UserRole).toLongLong());
    else
        seiteAuffrischen();
}

db::Cursor* ParameterSeite::merkmale() const { return kontext_.form.session().cursor(kMerkmale); }

void ParameterSeite::aktivieren(bool erstes) {
    // The constructor has already built tree and page, so the first activation has nothing to do.
    // Later ones read the buffer again.
    if (!erstes)
        auffrischen();
}

void ParameterSeite::auffrischen() {
    baumAufbauen();
    seiteAuffrischen();
}

void ParameterSeite::baumAufbauen() {
    // seiteAuffrischen() sets this flag while the binder refreshes; a rebuild asked for in that
    // time would clear the tree under it.
    if (nogridrefresh)
        return;
    db::Cursor* c = merkmale();
    if (!c)
        return;
    const std::vector<pages::MerkmalZeile> zeilen = pages::merkmaleLesen(*c);
    // New and copied rows get nmax + 1: with 7 as the highest number the next one is 8. The
    // rebuild after each change keeps this current, so two additions in a row do not get the same
    // number.
    nmax = pages::hoechsteNummer(zeilen);
    // 0 stands for "no current row"; otherwise this id finds the node to select again, since
    // clear() destroys the old items.
    const qint64 aktuell = c->eof() || c->bof() ? 0 : c->id();
    baum->clear();
    QHash<QString, QTreeWidgetItem*> knoten;
    for (const pages::MerkmalKnoten& k : pages::merkmalbaum(zeilen)) {
        // The parent is looked up among the items made so far, so merkmalbaum() has to list a
        // parent before its children. An empty parent key makes a top-level node.
        QTreeWidgetItem* item = k.parentKey.isEmpty() ? new QTreeWidgetItem(baum) : new QTreeWidgetItem(knoten.value(k.parentKey));
        item->setText(0, k.text);
        item->setIcon(0, artBild(k.bild));
        item->setData(0, Qt::UserRole, k.id);
        knoten.insert(k.key, item);
        if (k.id == aktuell)
            baum->setCurrentItem(item);
    }
    baum->expandAll();
}

// Brings buttons, boxes and the condition line in step with the cursor's current row. It leaves
// `eltern` alone, so whoever moves the cursor sets or clears the group name.
void ParameterSeite::seiteAuffrischen() {
    db::Cursor* c = merkmale();
    // A row marked as deleted counts as no row, so it can be neither edited nor copied.
    const bool hat = c && !c->eof() && !c->bof() && !c->isDeleted();
    const int artWert = hat ? int(c->value(n(M::mer_nart)).toInt()) : 0;
    const auto u = pages::unterzeile(artWert);
    // The kind decides whether the current row can take a sub-row and what the button for it is
    // called; without a row the button is hidden.
    unter->setVisible(hat && u.has_value());
    if (u)
        unter->setText(u->caption);
    kopie->setEnabled(hat);
    weg->setEnabled(hat);
    eingaben->setEnabled(hat);
    // Only the first line of the condition fits here: of "a > 1" followed by a second line, just
    // "a > 1" is shown.
    bedingung->setText(hat ? c->value(n(M::mer_mformel2)).toString().section(QLatin1Char('\n'), 0, 0).trimmed() : QString());
    nogridrefresh = true;
    kontext_.form.binder().refresh();
    nogridrefresh = false;
}

void ParameterSeite::knotenGeklickt(qint64 id) {
    db::Cursor* c = merkmale();
    // An id that is not in the cursor ends the call before group name or boxes are touched.
    if (!c || !c->locateById(id))
        return;
    const qint64 parent = c->value(n(M::mer_nparent)).toInt();
    QString name;
    if (parent != 0) {
        // Reading the parent's name moves the cursor to the parent row. Without going back to the
        // saved position the boxes would show and edit the parent instead of the clicked row.
        const int pos = c->position();
        if (c->locateById(parent))
            name = c->value(n(M::mer_cbez)).toString().trimmed();
        c->go(pos);
    }
    eltern->setText(name);
    // A click by code selects its node as the mouse would; the tree itself stays.
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toLongLong() == id && baum->currentItem() != *it) {
            baum->setCurrentItem(*it);
            break;
        }
    seiteAuffrischen();
}

void ParameterSeite::hinzufuegen() {
    db::Cursor* c = merkmale();
    if (!c)
        return;
    // Parent 0 makes a top-level parameter, hence the group name is cleared afterwards.
    pages::merkmalAnlegen(*c, kontext_.artnid, nmax + 1, 0, pages::Eingabefeld);
    eltern->clear();
    auffrischen();
}

// Adds a child to the current row. The child's kind is not chosen by the user but follows from the
// kind of the parent, and a kind that takes no sub-rows ends the call.
void ParameterSeite::unterzeileHinzufuegen() {
    db::Cursor* c = merkmale();
    if (!c || c->eof() || c->bof())
        return;
    const auto u = pages::unterzeile(int(c->value(n(M::mer_nart)).toInt()));
    if (!u)
        return;
    // Id and name are taken before the new row is created, while the cursor still stands on the
    // parent.
    const qint64 parent = c->id();
    const QString name = c->value(n(M::mer_cbez)).toString().trimmed();
    pages::merkmalAnlegen(*c, kontext_.artnid, nmax + 1, parent, u->art);
    eltern->setText(name);
    auffrischen();
}

void ParameterSeite::kopieren() {
    db::Cursor* c = merkmale();
    // When merkmalKopieren() reports false, tree and page stay as they are.
    if (!c || !pages::merkmalKopieren(*c, kontext_.artnid, nmax + 1))
        return;
    auffrischen();
}

void ParameterSeite::loeschen() {
    db::Cursor* c = merkmale();
    if (!c || c->eof() || c->bof())
        return;
    QList<QPair<qint64, QString>> zeilen;
    for (const pages::MerkmalZeile& z : pages::merkmaleLesen(*c))
        zeilen.append({z.id, QStringLiteral("%1 %2").arg(z.nr).arg(z.bez.trimmed())});
    // The question goes through a replaceable function, by default the dialog above. An unset
    // function counts as cancelled.
    const std::optional<QList<qint64>> ids = loeschAuswahl ? loeschAuswahl(zeilen, c->id()) : std::nullopt;
    if (!ids)
        return;
    // Rows are found by id, not by position, and an id that is no longer found is skipped.
    for (qint64 id : *ids)
        if (c->locateById(id))
            c->markDeleted();
    // The cursor may still stand on a row just marked as deleted, so it moves to the first row
    // before tree and page are read from it.
    c->first();
    eltern->clear();
    auffrischen();
}

// Opens the formula editor on one of two fields: 2 picks the display condition, any other number
// the calculation formula. Without a current row or an editor nothing happens.
void ParameterSeite::formel(int welche) {
    db::Cursor* c = merkmale();
    if (!c || c->eof() || c->bof() || !formelEditor)
        return;
    const QString feld = n(welche == 2 ? M::mer_mformel2 : M::mer_mformel1);
    const QString vorher = c->value(feld).toString();
    const std::optional<QString> f = formelEditor(kontext_.form.session().database(), kontext_.artnid, vorher);
    // If the editor returns nothing, the previous text is written back and the content stays the
    // same.
    c->setValue(feld, f.value_or(vorher));
    // Needed for the read-only line as well, which repeats the start of the display condition.
    seiteAuffrischen();
}

// The kind is read from the cursor, not from the combo, so the bound value has to be in the buffer
// when userChanged arrives. The tree, with its pictures, is not rebuilt here.
void ParameterSeite::artVerlassen() { seiteAuffrischen(); }

}  // namespace mivo::articles
