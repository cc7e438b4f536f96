/*
 * Calculates an article's weight in a dialog from a material form's formula, five dimensions and a
 * specific weight. The inputs all lead to berechnen(), which reads the texts, keeps the result in
 * `gewicht_` and shows either the weight or an error text. Choosing a form first sets which
 * dimensions can be entered, and choosing a known grade first fills in its specific weight. OK
 * calculates once more and packs the inputs and the weight into the answer; without a weight the
 * dialog stays open.
 */
#include "articles/forms/Formel2.h"

#include "articles/MaterialForm.h"
#include "articles/pages/Gewichtsrechnung.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace mivo::articles {

namespace wer = mivo::fields::werkstoff;

// Only a comma turns dots into thousands separators: "1.234,5" is read as 1234.5, while "1.234"
// without a comma stays 1.234. An empty text counts as 0, so a blank dimension does not stop the
// calculation.
std::optional<db::Decimal> zahlAusText(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return db::Decimal(0);
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return db::Decimal::parse(t);
}

// Writes a decimal comma and no thousands dots, a form that zahlAusText reads back as the same
// number.
QString zahlText(const db::Decimal& zahl) { return zahl.shortest().replace(QLatin1Char('.'), QLatin1Char(',')); }

Formel2::Formel2(db::Database& database, const MaterialFormKatalog& formen, const GewichtsWerte& w, QWidget* parent)
    : QDialog(parent), db_(database), formen_(formen) {
    setObjectName(QStringLiteral("formel2"));
    setWindowTitle(QStringLiteral("Gewichtsberechnung"));
    auto* g = new QGridLayout;
    int zeile = 0;
    g->addWidget(new QLabel(QStringLiteral("Materialform"), this), zeile, 0);
    materialform = new QComboBox(this);
    materialform->setObjectName(QStringLiteral("Basecombo1"));
    materialform->addItem(QString());
    for (const MaterialForm& f : formen_.formen())
        materialform->addItem(f.cform.trimmed());
    g->addWidget(materialform, zeile, 1, 1, 2);
    bild = new QLabel(this);
    bild->setObjectName(QStringLiteral("Image1"));
    bild->setFixedSize(96, 96);
    bild->setScaledContents(true);
    g->addWidget(bild, zeile, 3, 4, 1);
    // Moves to the next grid row before placing anything, so the first field lands below the
    // material form in row 0. The picture spans rows 0 to 3 in column 3, beside these fields.
    const auto feld = [&](const QString& caption, const QString& kurz, const QString& name) {
        ++zeile;
        g->addWidget(new QLabel(caption, this), zeile, 0);
        g->addWidget(new QLabel(kurz, this), zeile, 1);
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setAlignment(Qt::AlignRight);
        g->addWidget(e, zeile, 2);
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // editingFinished also comes when the user merely leaves a field. The modified flag
            // limits the calculation to typed changes, and setText clears it, so values filled in
            // by code do not count as typed.
            if (e->isModified()) {
                e->setModified(false);
                berechnen();
            }
        });
        return e;
    };
    hoch = feld(QStringLiteral("Länge (mm)"), QStringLiteral("L ="), QStringLiteral("txtArt_nhoch"));
    breit = feld(QStringLiteral("Breite (mm)"), QStringLiteral("B ="), QStringLiteral("txtArt_nbreit"));
    tief = feld(QStringLiteral("Tiefe (mm)"), QStringLiteral("T ="), QStringLiteral("txtart_ntief"));
    du = feld(QStringLiteral("Außen Ø (mm)"), QStringLiteral("D ="), QStringLiteral("txtArt_ndu"));
    dick = feld(QStringLiteral("Stärke (mm)"), QStringLiteral("S ="), QStringLiteral("txtArt_ndick"));
    ++zeile;
    g->addWidget(new QLabel(QStringLiteral("Werkstoff"), this), zeile, 0);
    werkstoff = new ui::BaseComboText(this);
    werkstoff->setObjectName(QStringLiteral("werkstoff"));
    werkstoff->settings.ntype = 71;
    werkstoff->settings.canzeigefeld = QString::fromUtf8(wer::wer_cbez);
    werkstoff->Init();
    g->addWidget(werkstoff, zeile, 1, 1, 2);
    spezGewicht = feld(QStringLiteral("spez. Gewicht (kg)"), QString(), QStringLiteral("Basetextbox1"));
    gewichtFeld = feld(QStringLiteral("Gewicht (kg)"), QString(), QStringLiteral("txtArt_ngew"));
    gewichtFeld->setEnabled(false);
    fehler = new QLabel(this);
    fehler->setObjectName(QStringLiteral("fehler"));
    fehler->setStyleSheet(QStringLiteral("color: #b00000;"));

    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Basebutton1"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    knoepfe->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Basebutton2"));
    // The dialog closes only when ok() has produced an answer; after an error the inputs stay open
    // for correction.
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
        if (ok())
            accept();
    });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(fehler);
    l->addWidget(knoepfe);

    // Opening: dimensions, the material form, then the grade and the specific weight.
    hoch->setText(zahlText(w.hoch));
    breit->setText(zahlText(w.breit));
    tief->setText(zahlText(w.tief));
    du->setText(zahlText(w.du));
    dick->setText(zahlText(w.dick));
    // Position 0 is the blank entry and the forms follow from 1. With three forms, 0 to 3 are
    // accepted, and 4 or a negative number falls back to 0.
    const int position = (w.form >= 0 && w.form <= int(formen_.formen().size())) ? w.form : 0;
    materialform->setCurrentIndex(position);
    db::Decimal spez = w.spezGewicht;
    if (const QString name = w.werkstoff.trimmed(); !name.isEmpty()) {
        // A name without its grade is shown as it stands, with no grade behind it.
        if (const qint64 id = werkstoffId(name))
            werkstoff->setValue(id);
        else
            werkstoff->setDisplayValue(name);
        // The catalogue weight is empty when the grade is unknown, and the rule then has only the
        // weight that was passed in.
        spez = pages::startGewicht(w.spezGewicht, werkstoffGewicht(name));
    }
    spezGewicht->setText(zahlText(spez));
    // Connected only after the opening values are set, so filling the dialog does not set off
    // calculations halfway. The direct call to formWaehlen then sets the fields and calculates.
    connect(materialform, &QComboBox::currentIndexChanged, this, [this](int i) { formWaehlen(i); });
    connect(werkstoff, &ui::BaseComboText::changeRaised, this, [this] { werkstoffGewaehlt(werkstoff->displayValue()); });
    formWaehlen(position);
}

// Turns the list position into a row of the catalogue: positions 0 and 1 both give row 0, and
// position 3 gives row 2. The result is null only when no row fits, as with an empty catalogue.
// The pointer refers to the catalogue's own entry and must not outlive it.
const MaterialForm* Formel2::aktuelleForm() const {
    const auto& alle = formen_.formen();
    if (alle.empty())
        return nullptr;
    // No form chosen: the table stands on its first row.
    const int i = std::max(materialform->currentIndex(), 1) - 1;
    return i < int(alle.size()) ? &alle[std::size_t(i)] : nullptr;
}

std::optional<Formel2::Werkstoff> Formel2::werkstoffSuchen(const QString& name) const {
    // sqlText fills the {} places with names, and arg() then fills %1 with the database's own way
    // of writing false. Rows marked as deleted are left out.
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = %1", wer::wer_nid, wer::wer_cbez, wer::wer_ngew,
                                       wer::kTable)
                               .arg(db_.falseLiteral()));
    // Names are compared here, trimmed on both sides, so padded values in the table still match. A
    // weight that cannot be read becomes 0 and the grade still counts as found.
    while (q.next())
        if (q.value(1).toString().trimmed() == name.trimmed())
            return Werkstoff{q.value(0).toLongLong(), db::Decimal::parse(q.value(2).toString()).value_or(db::Decimal(0))};
    return std::nullopt;
}

// 0 stands for "no such grade"; the constructor relies on this and then shows the bare name.
qint64 Formel2::werkstoffId(const QString& name) const {
    const auto w = werkstoffSuchen(name);
    return w ? w->id : 0;
}

std::optional<db::Decimal> Formel2::werkstoffGewicht(const QString& name) const {
    const auto w = werkstoffSuchen(name);
    return w ? std::optional(w->gewicht) : std::nullopt;
}

// Can be called from code or by the list's own signal. The comparison stops the list from being
// set again to the position it already has. The length stays open for every form, while the other
// four follow the form's flags. A closed field keeps its text, and berechnen() still passes its
// number on.
void Formel2::formWaehlen(int position) {
    if (materialform->currentIndex() != position)
        materialform->setCurrentIndex(position);
    const MaterialForm* f = aktuelleForm();
    breit->setEnabled(f && f->lbreit);
    tief->setEnabled(f && f->ltief);
    du->setEnabled(f && f->ldu);
    dick->setEnabled(f && f->ldick);
    berechnen();
}

// An unknown name leaves the specific weight as it is, so a weight entered by hand survives a free
// grade text.
void Formel2::werkstoffGewaehlt(const QString& name) {
    if (const auto g = werkstoffGewicht(name))
        spezGewicht->setText(zahlText(*g));
    berechnen();
}

void Formel2::berechnen() {
    const MaterialForm* f = aktuelleForm();
    QString symbol = f ? f->csymbol.trimmed() : QString();
    // A symbol "x" leads to "symbole/x.bmp" under the definitions path. A form without a symbol
    // hides the picture.
    const QString datei = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("symbole/%1.bmp").arg(symbol));
    bild->setVisible(!symbol.isEmpty());
    if (!symbol.isEmpty())
        bild->setPixmap(QPixmap(datei));
    pages::GewichtsMasse m;
    const auto wert = [](QLineEdit* e) { return zahlAusText(e->text()); };
    const auto h = wert(hoch), b = wert(breit), t = wert(tief), d = wert(du), s = wert(dick), spez = wert(spezGewicht);
    // Cleared first, so that a failed calculation cannot leave the previous weight behind for
    // ok().
    gewicht_.reset();
    // One unreadable number is enough to leave the weight empty. The user then sees the same
    // message as for a formula that gives no result.
    if (f && h && b && t && d && s && spez) {
        m = {*h, *b, *t, *d, *s};
        gewicht_ = pages::gewichtAusForm(f->cformel, m, *spez);
    }
    // Rounding to two places here affects the shown text only, and the number is shown unrounded
    // if rescaling fails. `gewicht_` keeps what the calculation returned, and the answer is built
    // from that.
    gewichtFeld->setText(gewicht_ ? zahlText(gewicht_->rescaled(2).value_or(*gewicht_)) : QString());
    fehler->setText(gewicht_ ? QString() : QStringLiteral("Fehler in Formel"));
}

bool Formel2::ok() {
    // Calculates again, so the answer matches the texts as they stand now, including ones set
    // without a finished edit.
    berechnen();
    if (!gewicht_) {
        frame::basemsgbox(QStringLiteral("Fehler in Formel"), frame::IconExclamation, QStringLiteral("Gewichtsberechnung"));
        return false;
    }
    GewichtsAntwort a;
    a.gewicht = *gewicht_;
    // A weight exists only if all six numbers could be read, so the fallback 0 is not reached
    // here.
    a.werte.hoch = zahlAusText(hoch->text()).value_or(db::Decimal(0));
    a.werte.breit = zahlAusText(breit->text()).value_or(db::Decimal(0));
    a.werte.tief = zahlAusText(tief->text()).value_or(db::Decimal(0));
    a.werte.du = zahlAusText(du->text()).value_or(db::Decimal(0));
    a.werte.dick = zahlAusText(dick->text()).value_or(db::Decimal(0));
    a.werte.spezGewicht = zahlAusText(spezGewicht->text()).value_or(db::Decimal(0));
    a.werte.werkstoff = werkstoff->displayValue().trimmed();
    // Uses the same counting as the opening value, with 0 for none, so an answer can be passed in
    // again as the start of a later dialog.
    a.werte.form = materialform->currentIndex();
    ergebnis_ = a;
    return true;
}

}  // namespace mivo::articles
