/*
 * Provides two modal formula editors and the functions that open them. Formel loads an article's
 * parameters, offers them together with the formula functions in two lists, and inserts a
 * double-clicked entry into the text. Formel3 is a single line with a legend below it and needs no
 * database. In both, OK stores the trimmed text as the result, and the opening functions return it
 * after the dialog has closed.
 */
#include "articles/forms/Formeleditoren.h"

#include "frame/errors/ErrorLog.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextCursor>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::articles {

namespace A = mivo::fields::artikel;
namespace M = mivo::fields::merkmale;

// Construction can stop early when the article is not found, and the widgets do not exist then.
// `geoeffnet_` is set as the last step, so callers must check geoeffnet() before they show the
// dialog or insert text.
Formel::Formel(db::Database& database, qint64 artikel, const QString& text, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("formel"));
    // 1. The article's six parameter captions.
    QSqlQuery a = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", A::art_cparam1,
                                            A::art_cparam2, A::art_cparam3, A::art_cparam4, A::art_cparam5,
                                            A::art_cparam6, A::kTable, A::art_nid),
                                {artikel});
    // The missing article is written to the error log and no message box appears.
    if (!a.next()) {
        frame::ErrorLogEntry e;
        e.message = QStringLiteral("Artikel nicht gefunden");
        e.programFile = QStringLiteral("formel");
        frame::appendErrorLog(e);
        return;
    }
    // Position i holds the caption from `art_cparam1` to `art_cparam6`, in the order of the
    // SELECT.
    QStringList captions;
    for (int i = 0; i < 6; ++i)
        captions << a.value(i).toString();
    // 2. Its parameters by sort number, else the fixed symbols.
    std::vector<pages::FormelParameter> parameter;
    // Parameters with the same sort number are ordered by id, so their order does not change
    // between openings.
    QSqlQuery m = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? ORDER BY {}, {}", M::mer_nnr,
                                            M::mer_cbez, M::mer_ckbez, M::kTable, M::mer_nartid, M::mer_nsort, M::mer_nid),
                                {artikel});
    while (m.next())
        parameter.push_back({m.value(0).toInt(), m.value(1).toString(), m.value(2).toString()});
    symbole_ = pages::formelsymbole(parameter, captions);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Formel"), this), 0, 0, 1, 2);
    formel = new QPlainTextEdit(this);
    formel->setObjectName(QStringLiteral("formel"));
    formel->setPlainText(text);
    g->addWidget(formel, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("verfügbare Felder"), this), 2, 0);
    g->addWidget(new QLabel(QStringLiteral("verfügbare Funktionen"), this), 2, 1);
    felder = new QTreeWidget(this);
    felder->setObjectName(QStringLiteral("felder"));
    felder->setRootIsDecorated(false);
    // With parameters of its own, the article's list shows a number column and a text column. With
    // the fixed symbols there is only the text.
    const bool mitNummer = !parameter.empty();
    felder->setColumnCount(mitNummer ? 2 : 1);
    felder->setHeaderHidden(true);
    if (mitNummer) {
        felder->setColumnWidth(0, 50);
        felder->setColumnWidth(1, 150);
    }
    // Line i of the tree belongs to `symbole_[i]`, and symbolEinfuegen depends on that. Sorting
    // the tree would insert the wrong symbols. The tree takes ownership of the items.
    for (const pages::Formelsymbol& s : symbole_)
        new QTreeWidgetItem(felder, mitNummer ? QStringList{s.nr, s.anzeige} : QStringList{s.anzeige});
    g->addWidget(felder, 3, 0);
    funktionen = new QListWidget(this);
    funktionen->setObjectName(QStringLiteral("funktionen"));
    // Filled in the order of formelfunktionen(), because funktionEinfuegen uses the line number as
    // index into the same list.
    for (const pages::Formelsymbol& f : pages::formelfunktionen())
        funktionen->addItem(f.anzeige);
    g->addWidget(funktionen, 3, 1);
    connect(felder, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { symbolEinfuegen(felder->indexOfTopLevelItem(item)); });
    connect(funktionen, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { funktionEinfuegen(funktionen->row(item)); });
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The result is assigned only here, so closing the window in another way leaves it untouched.
    // A formula that was emptied and confirmed is still a result, namely an empty text.
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
        ergebnis_ = formel->toPlainText().trimmed();
        accept();
    });
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(knoepfe);
    setWindowTitle(QStringLiteral("Formeleingabe"));
    setSizeGripEnabled(true);
    resize(560, 420);
    geoeffnet_ = true;
}

// Hands the text and the selection, as start and length, to the insertion rule: in "a+b" with "b"
// selected these are 2 and 1. Without a selection the length is 0 and the start is the cursor
// position.
void Formel::einfuegen(const QString& text) {
    QTextCursor c = formel->textCursor();
    const pages::Formelstand vorher{formel->toPlainText(), int(c.selectionStart()), int(c.selectionEnd() - c.selectionStart())};
    const pages::Formelstand nachher = pages::einfuegen(vorher, text);
    // Replacing the whole text puts the cursor back to the beginning, so the position returned by
    // the rule has to be set afterwards, on a freshly fetched cursor.
    formel->setPlainText(nachher.text);
    c = formel->textCursor();
    c.setPosition(nachher.anfang);
    formel->setTextCursor(c);
}

// Line numbers outside the list, such as the -1 for an item that is not found, are ignored.
void Formel::symbolEinfuegen(int zeile) {
    if (zeile >= 0 && zeile < int(symbole_.size()))
        einfuegen(symbole_[std::size_t(zeile)].einfuegen);
}

void Formel::funktionEinfuegen(int zeile) {
    const auto& f = pages::formelfunktionen();
    if (zeile >= 0 && zeile < int(f.size()))
        einfuegen(f[std::size_t(zeile)].einfuegen);
}

// The legend lines are plain labels, so the symbols they explain have to be typed by hand.
Formel3::Formel3(const QString& text, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("formel3"));
    setWindowTitle(QStringLiteral("Formeleingabe"));
    auto* l = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Formel"), this));
    formel = new QLineEdit(text, this);
    formel->setObjectName(QStringLiteral("formel"));
    zeile->addWidget(formel, 1);
    l->addLayout(zeile);
    for (const QString& s : pages::flaechenLegende())
        l->addWidget(new QLabel(s, this));
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
        ergebnis_ = formel->text().trimmed();
        accept();
    });
    l->addWidget(knoepfe);
}

// Returns nullopt when the article was not found, in which case no dialog appears. Otherwise
// exec() blocks until the dialog is closed, and the result is taken before the local dialog is
// destroyed.
std::optional<QString> formelOeffnen(db::Database& database, qint64 artikel, const QString& text) {
    Formel f(database, artikel, text);
    if (!f.geoeffnet())
        return std::nullopt;
    f.exec();
    return f.ergebnis();
}

// No check is needed before exec() here, since Formel3 loads nothing and its constructor runs to
// the end.
std::optional<QString> formel3Oeffnen(const QString& text) {
    Formel3 f(text);
    f.exec();
    return f.ergebnis();
}

}  // namespace mivo::articles
