/*
 * Shows an address's custom fields as a grid of value editors beside a folder tree that filters
 * the rows. The first visit reads fields and values into the session cursor "curfelder" and builds
 * one editor per cursor row; later visits rebuild just the tree. Edits pass through wertSetzen,
 * which checks them, writes them into the cursor and flags the form state as changed. Choosing a
 * folder hides grid rows but leaves the cursor alone, so grid row and cursor row keep the same
 * number. The flag fuellen_ silences the signal handlers while code fills the controls.
 */
#include "masters/forms/AdrZusatzfelder.h"

#include "frame/dialogs/MessageService.h"
#include "masters/AdresseFormStand.h"
#include "masters/forms/AdresseForm.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseTreeView.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QTableWidget>

namespace mivo::masters {

namespace {

namespace F = mivo::fields;
QString n(const char* name) { return QString::fromLatin1(name); }
const QString kCurfelder = QStringLiteral("curfelder");
const QString kWert = QStringLiteral("wert");
const QString kRoot = QStringLiteral("Root");

}  // namespace

AdrZusatzfelder::AdrZusatzfelder(AdresseForm& form, AdresseFormStand& stand, QWidget* parent)
    : AdrSeitenInhalt(parent), form_(form), stand_(stand),
      felder_(form.session(), kTyp, n(F::kdfelder::kdf_nadrid), stand.nadrid) {
    setObjectName(QStringLiteral("Zusatzfelder1"));
    auto* layout = new QHBoxLayout(this);
    OleTree = new ui::BaseTreeView(this);
    OleTree->setObjectName(QStringLiteral("OleTree"));
    OleTree->setHeaderHidden(true);
    layout->addWidget(OleTree, 1);
    grid1 = new QTableWidget(0, 2, this);
    grid1->setObjectName(QStringLiteral("grid1"));
    grid1->setHorizontalHeaderLabels({QStringLiteral("Feld"), QStringLiteral("Wert")});
    grid1->verticalHeader()->hide();
    grid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid1, 2);
    // The item is null when the tree is emptied, and during a rebuild fuellen_ keeps the
    // half-built tree from filtering the grid.
    connect(OleTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && !fuellen_)
            ordnerZeigen(item->data(0, Qt::UserRole + 1).toLongLong());
    });
}

// The cursor's existence marks the first visit. Reading it again later would replace typed values
// that are not saved yet, so just the tree is renewed.
void AdrZusatzfelder::auffrischen() {
    if (!form_.session().cursor(kCurfelder)) {
        felderLesen();
        gridAufbauen();
    }
    baumAufbauen();
}

// The values and the field list are read once per form: what the user typed stays in
// "curfelder" until the form closes or saves.
void AdrZusatzfelder::felderLesen() {
    namespace KF = F::kdfelder;
    namespace FE = F::felder;
    namespace KZ = F::katzuordnung;
    db::DataSession& s = form_.session();
    db::Database& db = s.database();
    const QString lebend = QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral();
    s.select(QStringLiteral("curkdfelder"), db::sqlText(u"SELECT * FROM {} WHERE {} = ?", KF::kTable, KF::kdf_nadrid) + lebend,
             {stand_.nadrid});
    // One row per field even when it is filed in several folders or has stray double values.
    const QString wert = db::sqlText(u"(SELECT MAX(k.{}) FROM {} k WHERE k.{} = f.{} AND k.{} = ? AND k.\"row_deleted\" = ",
                                     KF::kdf_cvalue, KF::kTable, KF::kdf_nfelid, FE::fel_nid, KF::kdf_nadrid) +
                         db.falseLiteral() + QStringLiteral(")");
    const QString adr = db::sqlText(u"(SELECT MAX(k.{}) FROM {} k WHERE k.{} = f.{} AND k.{} = ? AND k.\"row_deleted\" = ",
                                    KF::kdf_nadrid, KF::kTable, KF::kdf_nfelid, FE::fel_nid, KF::kdf_nadrid) +
                        db.falseLiteral() + QStringLiteral(")");
    // A field filed under several folders reports the lowest folder id, which keeps it to a single
    // row in the result.
    const QString ordner = db::sqlText(u"(SELECT MIN(z.{}) FROM {} z WHERE z.{} = f.{} AND z.{} = ? AND z.\"row_deleted\" = ",
                                       KZ::akt_nkatid, KZ::kTable, KZ::akt_nzuord, FE::fel_nid, KZ::akt_nstatus) +
                           db.falseLiteral() + QStringLiteral(")");
    const QString sql = db::sqlText(u"SELECT f.{} AS {}, ", FE::fel_cbez, FE::fel_cbez) + wert + QStringLiteral(" AS wert, ") +
                        db::sqlText(u"f.{} AS {}, f.{} AS {}, ", FE::fel_nart, FE::fel_nart, FE::fel_nid, FE::fel_nid) + adr +
                        db::sqlText(u" AS {}, ", KF::kdf_nadrid) + ordner +
                        db::sqlText(u" AS {} FROM {} f WHERE f.{} = ? AND f.\"row_deleted\" = ", KZ::akt_nkatid, FE::kTable,
                                    FE::fel_ntype) +
                        db.falseLiteral() + db::sqlText(u" ORDER BY f.{}, f.{}", FE::fel_cbez, FE::fel_nid);
    // The placeholders are filled in the order they appear in the assembled text: address for the
    // value, address for the owner column, type for the folder assignment, type for the field
    // itself. Moving a subselect means moving its parameter too. A field without a stored value
    // comes back with a null "wert", which wertSetzen tells apart from an empty text.
    s.select(kCurfelder, sql, {stand_.nadrid, stand_.nadrid, kTyp, kTyp});
    defs_ = felder_.definitions();
}

// Builds one row per cursor row and picks the editor by the field's kind: check box, combo box or
// line edit. Row numbers go into zeileVon_, which editorVon, wertSetzen and ordnerZeigen use to
// get from a field id to its row.
void AdrZusatzfelder::gridAufbauen() {
    db::Cursor& c = *form_.session().cursor(kCurfelder);
    const int fId = c.fieldIndex(F::felder::fel_nid), fBez = c.fieldIndex(F::felder::fel_cbez),
              fWert = c.fieldIndex(kWert);
    fuellen_ = true;
    zeileVon_.clear();
    grid1->setRowCount(c.rowCount());
    for (int r = 0; r < c.rowCount(); ++r) {
        const qint64 id = c.value(r, fId).toInt();
        zeileVon_.insert(id, r);
        // A field that has no entry in defs_ keeps a default definition that carries just its id.
        ui::CustomFieldDef def;
        def.id = id;
        for (const ui::CustomFieldDef& d : defs_)
            if (d.id == id)
                def = d;
        auto* feld = new QTableWidgetItem(c.value(r, fBez).toString().trimmed());
        feld->setData(Qt::UserRole, id);
        feld->setFlags(Qt::ItemIsEnabled);
        feld->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid1->setItem(r, 0, feld);
        const db::Value v = c.value(r, fWert);
        const QString text = v.isNull() ? QString() : v.toString().trimmed();
        QWidget* editor = nullptr;
        if (def.kind == ui::FieldKind::Check) {
            auto* box = new QCheckBox(grid1);
            // The state is set before the signal is connected, so showing the stored value does
            // not count as an edit. Later toggles store the text ".T." or ".F.".
            box->setChecked(!text.isEmpty() && ui::typedCopies(text).logical);
            connect(box, &QCheckBox::toggled, this,
                    [this, id](bool an) { wertSetzen(id, an ? QStringLiteral(".T.") : QStringLiteral(".F.")); });
            editor = box;
        } else if (def.kind == ui::FieldKind::Choice) {
            auto* combo = new QComboBox(grid1);
            combo->addItems(def.choices);
            // A restricted list allows no free typing; otherwise the combo is editable and each
            // change of its text goes to wertSetzen.
            combo->setEditable(!def.restricted);
            combo->setCurrentText(text);
            connect(combo, &QComboBox::currentTextChanged, this, [this, id](const QString& t) { wertSetzen(id, t); });
            editor = combo;
        } else {
            auto* zeile = new QLineEdit(text, grid1);
            // The first pattern takes dots before a decimal comma, as in "1.234,56"; the second
            // takes a decimal point, as in "1234.56". Neither accepts "1,234.56", because no dot
            // may follow the comma.
            if (def.kind == ui::FieldKind::Number)
                zeile->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("^[-+]?[0-9.]*,?[0-9]*$|^[-+]?[0-9]*\\.?[0-9]*$")), zeile));
            else if (def.kind == ui::FieldKind::Date)
                zeile->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
            // Checked when editing ends, not on each key, since a half-typed date would be
            // refused. After a refusal the focus returns to the line, which still holds the typed
            // text.
            connect(zeile, &QLineEdit::editingFinished, this, [this, id, zeile] {
                if (!wertSetzen(id, zeile->text()))
                    zeile->setFocus();
            });
            editor = zeile;
        }
        editor->setProperty("felid", id);
        grid1->setCellWidget(r, 1, editor);
    }
    grid1->setColumnWidth(0, grid1->viewport()->width() / 3);
    fuellen_ = false;
}

QWidget* AdrZusatzfelder::editorVon(qint64 felid) const {
    const int r = zeileVon_.value(felid, -1);
    return r < 0 ? nullptr : grid1->cellWidget(r, 1);
}

// Calls during filling return true at once, because they come from the code and not from the user.
// An unknown field id or a missing cursor gives false.
bool AdrZusatzfelder::wertSetzen(qint64 felid, const QString& text) {
    if (fuellen_)
        return true;
    db::Cursor* c = form_.session().cursor(kCurfelder);
    const int r = zeileVon_.value(felid, -1);
    if (!c || r < 0)
        return false;
    ui::CustomFieldDef def;
    def.id = felid;
    for (const ui::CustomFieldDef& d : defs_)
        if (d.id == felid)
            def = d;
    const QString t = text.trimmed();
    // An empty text passes the date check, so a date can be cleared again.
    if (def.kind == ui::FieldKind::Date && !t.isEmpty() && !ui::typedCopies(t).date.isValid()) {
        frame::basemsgbox(QStringLiteral("Bitte ein gültiges Datum im Format TT.MM.JJJJ eingeben."), frame::IconExclamation,
                          QStringLiteral("Ungültige Eingabe"));
        return false;
    }
    if (def.kind == ui::FieldKind::Choice && !felder_.setValue(def, t)) {  // a restricted list refuses others
        // Putting the old text back fires currentTextChanged and would re-enter this method; the
        // flag makes that inner call return immediately.
        fuellen_ = true;
        if (auto* combo = qobject_cast<QComboBox*>(editorVon(felid))) {
            const db::Value alt = c->value(r, c->fieldIndex(kWert));
            combo->setCurrentText(alt.isNull() ? QString() : alt.toString().trimmed());
        }
        fuellen_ = false;
        return false;
    }
    const db::Value alt = c->value(r, c->fieldIndex(kWert));
    // Leaving a field that never had a value and is still empty is no change. Without this test,
    // merely tabbing through would turn null into an empty text and mark the form as changed.
    if (alt.isNull() && t.isEmpty())
        return true;
    c->setValue(r, c->fieldIndex(kWert), db::Value(t));
    stand_.zf_changed = true;
    return true;
}

// The leading number of a folder key ("12A" -> 12, "Z1" -> 0), as the tree orders parents.
static qint64 schluesselZahl(const QString& key) {
    // Digits are taken from the start of the key up to the first other character. A number too
    // large for qint64 also gives 0, as toLongLong does on overflow.
    static const QRegularExpression zahl(QStringLiteral("^\\s*[-+]?\\d+"));
    const QRegularExpressionMatch m = zahl.match(key);
    return m.hasMatch() ? m.captured().trimmed().toLongLong() : 0;
}

// The folder tree is read anew on each visit ("ckategor"): folders of addresses' custom fields,
// those below "Z1" under the root "Alle", without those the user may not see.
void AdrZusatzfelder::baumAufbauen() {
    namespace K = F::kategorien;
    db::DataSession& s = form_.session();
    db::Cursor& k = s.select(QStringLiteral("ckategor"),
                             db::sqlText(u"SELECT 0 AS nparent, k.* FROM {} k WHERE k.{} = ? AND k.\"row_deleted\" = ",
                                         K::kTable, K::kat_ntyp) +
                                 s.database().falseLiteral() + db::sqlText(u" ORDER BY k.{}, k.{}", K::kat_ctext, K::kat_nid),
                             {kTyp});
    const int fParent = k.fieldIndex(n(K::kat_cparent)), fKey = k.fieldIndex(n(K::kat_ckey)),
              fText = k.fieldIndex(n(K::kat_ctext)), fId = k.fieldIndex(n(K::kat_nid)),
              fNparent = k.fieldIndex(QStringLiteral("nparent"));
    std::vector<ui::FolderNode> offen;
    for (int r = 0; r < k.rowCount(); ++r) {
        ui::FolderNode f;
        f.id = k.value(r, fId).toInt();
        f.key = k.value(r, fKey).toString().trimmed();
        f.parentKey = k.value(r, fParent).toString().trimmed();
        f.text = k.value(r, fText).toString().trimmed();
        // The column selected as constant 0 now gets the number of the parent key, the same number
        // the sort below uses.
        k.setValue(r, fNparent, db::Value(schluesselZahl(f.parentKey)));
        offen.push_back(f);
    }
    // The stable sort keeps the query's order by text and id among folders with the same parent
    // number. Parents "12", "Z1" and "3A" count as 12, 0 and 3, so their children come in the
    // order "Z1", "3A", "12".
    std::stable_sort(offen.begin(), offen.end(), [](const ui::FolderNode& a, const ui::FolderNode& b) {
        return schluesselZahl(a.parentKey) < schluesselZahl(b.parentKey);
    });
    fuellen_ = true;
    OleTree->clearNodes();
    QTreeWidgetItem* root = OleTree->addNode(QString(), kRoot, {QStringLiteral("Alle")}, 0);
    // A folder the user may not see is left out, and with it everything below it.
    const ui::RightsCheck darf = ui::loggedInUserRights();
    std::erase_if(offen, [&](const ui::FolderNode& f) { return !darf(f.key, ui::kRightSee); });
    // Parent numbers say nothing about depth, so a child can come before its parent. Folders that
    // could not be attached yet are collected and tried again in the next pass; one whose key is
    // already in the tree is dropped as a duplicate.
    while (!offen.empty()) {
        std::vector<ui::FolderNode> spaeter;
        for (const ui::FolderNode& f : offen) {
            const QString eltern = f.parentKey == QLatin1String("Z1") ? kRoot : f.parentKey;
            if (!OleTree->addNode(eltern, f.key, {f.text}, QString::number(f.id)) && !OleTree->node(f.key))
                spaeter.push_back(f);
        }
        // A pass that attached nothing cannot be followed by a better one. Folders with an absent
        // parent, or parents that form a circle, would otherwise keep the loop running forever.
        if (spaeter.size() == offen.size())
            break;
        offen.swap(spaeter);
    }
    root->setExpanded(true);
    OleTree->setCurrentItem(root);
    fuellen_ = false;
    // The tree's signal was silenced during the rebuild, so the filter is reset by hand to match
    // the selected root.
    ordnerZeigen(0);
}

// A chosen folder lists only its fields; "Alle" lists every field.
void AdrZusatzfelder::ordnerZeigen(qint64 katid) {
    // The set stays empty for katid 0, and the hide condition below then shows each row. For a
    // folder, rows whose field id is not among its definitions are hidden.
    QSet<qint64> zeigen;
    if (katid > 0)
        for (const ui::CustomFieldDef& d : felder_.definitions(katid))
            zeigen.insert(d.id);
    for (auto it = zeileVon_.cbegin(); it != zeileVon_.cend(); ++it)
        grid1->setRowHidden(it.value(), katid > 0 && !zeigen.contains(it.key()));
}

}  // namespace mivo::masters
