/*
 * Writes up to nine free-field values into many addresses at once and edits the captions of these
 * fields. Two cursors feed the controls: the shared caption row, which is the form's main record,
 * and a one-row working copy of the values. A value box and a list are bound to the same working
 * column, and the field's choice list decides whether the box is visible. On saving, the values
 * and ticks are collected into one run, whose count of changed addresses is reported afterwards.
 * Cancelling reverts the session before closing.
 */
#include "masters/forms/FreifelderForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "masters/forms/Kdzusatz2Form.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Fortschritt.h"

#include <QGridLayout>
#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::masters {

namespace KZ = mivo::fields::kdzusatz;
namespace K2 = mivo::fields::kdzusatz2;

const QString FreifelderForm::kArbeitskopie = QStringLiteral("curkdzusatz");

namespace {

const QString kCaptions = QStringLiteral("kdzusatz1");
// Key of the row that holds the captions instead of an address's values.
constexpr int kCaptionRow = -1;

// The field's choice list (key (n, false)) when it has entries: its lines and whether only
// they are admitted.
struct Auswahlliste {
    QStringList zeilen;
    bool nurAuswahl = false;
};
// The false literal is put in before sqlText fills the braces, because it depends on the database.
// If several rows share the key, the one with the lowest id counts.
std::optional<Auswahlliste> auswahlliste(db::Database& db, int n) {
    QSqlQuery q = db.exec(db::sqlText(QStringLiteral("SELECT {}, {} FROM {} WHERE {} = ? AND {} = %1 AND \"row_deleted\" = %1 "
                                                     "ORDER BY {}")
                                          .arg(db.falseLiteral()),
                                      K2::kd2_mauswahl, K2::kd2_lauswahl, K2::kTable, K2::kd2_nfeld, K2::kd2_lfeld,
                                      K2::kd2_nid),
                          {n});
    // A list of nothing but blanks counts as none, so its "only these" mark has no effect and the
    // value can still be typed.
    if (!q.next() || q.value(0).toString().trimmed().isEmpty())
        return std::nullopt;
    Auswahlliste l;
    // "\r\n" stands first in the pattern so that it is taken as one break. "Rot\r\n\r\n Blau "
    // gives "Rot" and "Blau"; longer entries are cut to 80 characters, the width of the working
    // column.
    for (const QString& line : q.value(0).toString().split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        if (!line.trimmed().isEmpty())
            l.zeilen << line.trimmed().left(80);
    l.nurAuswahl = q.value(1).toBool();
    return l;
}

}  // namespace

FreifelderForm::FreifelderForm(const ui::FormSetup& setup, const QVector<qint64>& adressen, QWidget* parent)
    : StandardForm2(setup, parent), adressen_(adressen) {
    setObjectName(QStringLiteral("freifelder"));
    setWindowTitle(QStringLiteral("Freifelder"));
    setModal(true);
    autosperr = false;  // the caption row is shared by every address
    // Returning here leaves geoeffnet_ false and the controls in zeilen null.
    if (adressen_.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Es sind keine Adressen markiert."), frame::IconInformation,
                          QStringLiteral("Freifelder"));
        return;
    }

    // The captions: row -1, made with "Freifeld1" ... when missing.
    db::Cursor& captions = session().openTable(QString::fromLatin1(KZ::kTable), kCaptions,
                                               db::OpenSpec::byKey(QString::fromLatin1(KZ::kdz_nadrid), kCaptionRow));
    if (!captions.first()) {
        captions.appendWithDefaults();
        captions.setValue(QString::fromLatin1(KZ::kdz_nadrid), db::Value(kCaptionRow));
        for (int n = 1; n <= kFreifelder; ++n)
            captions.setValue(freifeldName(n), db::Value(QStringLiteral("Freifeld%1").arg(n)));
    }
    // The base form works on the caption row; the addresses themselves are written by
    // beforeSave().
    setMainCursor(kCaptions);

    // The working copy: one row of the nine values as the marked addresses hold them. It is
    // as wide as the stored fields, so writing a value back never cuts it.
    std::vector<db::FieldMeta> felder;
    for (int n = 1; n <= kFreifelder; ++n)
        felder.push_back(db::FieldMeta{freifeldName(n), db::FieldType::Character, 80, 0, {}, {}});
    db::Cursor& arbeit = session().createCursor(kArbeitskopie, felder);
    arbeit.append();
    const FreifeldWerte werte = freifelderArbeitskopie(session(), adressen_);
    // Fields count from 1 and arrays from 0: field 9 takes werte[8].
    for (int n = 1; n <= kFreifelder; ++n)
        arbeit.setValue(freifeldName(n), db::Value(werte[std::size_t(n - 1)]));

    auto* grid = new QGridLayout;
    grid->addWidget(new ui::BaseLabel(QStringLiteral("Übernehmen"), this), 0, 1);
    grid->addWidget(new ui::BaseLabel(QStringLiteral("Wert"), this), 0, 2, 1, 2);
    for (int n = 1; n <= kFreifelder; ++n) {
        Zeile& z = zeilen[std::size_t(n - 1)];
        z.caption = new ui::BaseTextBox(this);
        z.caption->setObjectName(QStringLiteral("caption%1").arg(n));
        binder().bind(*z.caption, kCaptions, freifeldName(n));
        // The captions can be clicked but are left out of the tab order, which then runs through
        // the values.
        z.caption->setFocusPolicy(Qt::ClickFocus);
        z.uebernehmen = new ui::BaseCheckBox(QString(), this);
        z.uebernehmen->setObjectName(QStringLiteral("check%1").arg(n));
        z.wert = new ui::BaseTextBox(this);
        z.wert->setObjectName(QStringLiteral("wert%1").arg(n));
        // Box and list share this column, so beforeSave() reads one value whichever of them was
        // used.
        binder().bind(*z.wert, kArbeitskopie, freifeldName(n));
        z.liste = new ui::BaseCombo(this);
        z.liste->setObjectName(QStringLiteral("liste%1").arg(n));
        binder().bind(*z.liste, kArbeitskopie, freifeldName(n));
        z.bearbeiten = new ui::BaseButton(QStringLiteral("Auswahl bearbeiten"), this);
        z.bearbeiten->setObjectName(QStringLiteral("bearbeiten%1").arg(n));
        grid->addWidget(z.caption, n, 0);
        grid->addWidget(z.uebernehmen, n, 1);
        grid->addWidget(z.wert, n, 2);
        grid->addWidget(z.liste, n, 3);
        grid->addWidget(z.bearbeiten, n, 4);
        connect(z.bearbeiten, &QAbstractButton::clicked, this, [this, n] { opendialog(n); });
        // Either control shows what the other wrote.
        connect(z.liste, &ui::BaseCombo::userChanged, this, [this] { binder().refresh(); });
        connect(z.wert, &ui::BaseTextBox::userChanged, this, [this] { binder().refresh(); });
    }
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    contentLayout()->addLayout(grid);
    contentLayout()->addStretch(1);

    // "Abbrechen" closes at once: nothing of the run is kept.
    disconnect(cancelButton(), nullptr, this, nullptr);
    // Connected after the disconnect, which would otherwise remove this connection too.
    connect(cancelButton(), &QAbstractButton::clicked, this, &FreifelderForm::abbrechenClick);

    geoeffnet_ = init();
    // checkauswahl() also fills the list, so this loop is what gives each list its first entries.
    for (int n = 1; n <= kFreifelder; ++n)
        zeilen[std::size_t(n - 1)].wert->setVisible(checkauswahl(n));
    resize(820, 420);
}

void FreifelderForm::combosource(int n) {
    ui::BaseCombo* liste = zeilen[std::size_t(n - 1)].liste;
    // The leading empty entry lets a field be cleared and gives an empty value a matching line.
    QStringList texte{QString()};
    if (const auto l = auswahlliste(session().database(), n))
        texte << l->zeilen;
    // The entries serve as their own values because the bound column holds text, not a position.
    QVariantList werte;
    for (const QString& t : texte)
        werte << t;
    liste->setRowSource(texte, werte);
    // The row source has just changed, so the list must look up the current value again.
    liste->refreshFromCursor();
}

// No list, or a list that also admits other values, gives true; a list restricted to its entries
// gives false. The list is refilled in either case.
bool FreifelderForm::checkauswahl(int n) {
    combosource(n);
    const auto l = auswahlliste(session().database(), n);
    return !l || !l->nurAuswahl;
}

void FreifelderForm::opendialog(int n) {
    ui::FormSetup s;
    s.database = &session().database();
    s.formName = QStringLiteral("kdzusatz2");
    s.locks = setup().locks;
    s.lockDialog = setup().lockDialog;
    {
        // The block ends the list form's life before the entries are read again.
        Kdzusatz2Form liste(s, n, false, this);
        if (liste.geoeffnet())
            liste.exec();
    }
    // Done whether the list was saved or cancelled.
    zeilen[std::size_t(n - 1)].wert->setVisible(checkauswahl(n));
}

// Runs the update of the addresses and hands its outcome to the base form as the result.
bool FreifelderForm::beforeSave() {
    FreifelderLauf lauf;
    lauf.adressen = adressen_;
    const db::Cursor& arbeit = *session().cursor(kArbeitskopie);
    for (int n = 1; n <= kFreifelder; ++n) {
        // Unticked fields are passed too; the flag beside each value tells the run which ones to
        // apply.
        lauf.werte[std::size_t(n - 1)] = arbeit.value(freifeldName(n)).toString();
        lauf.uebernehmen[std::size_t(n - 1)] = zeilen[std::size_t(n - 1)].uebernehmen->isChecked();
    }
    ui::Fortschritt fortschritt(this);
    fortschritt.setCaption(QStringLiteral("Trage Daten ein"));
    // Holds a reference to the local progress window, so it must not be called after this function
    // ends.
    lauf.fortschritt = [&fortschritt](int value, int max) {
        fortschritt.setMax(max);
        fortschritt.setValue(value);
    };
    const FreifelderErgebnis e = freifelderEintragen(session(), lauf);
    aktualisiert_ = int(e.geaendert.size());
    return e.ausgefuehrt;
}

void FreifelderForm::afterSave() {
    frame::basemsgbox(QStringLiteral("%1 Adressen aktualisiert").arg(aktualisiert_), frame::IconInformation,
                      QStringLiteral("Ersetzen"));
    // Set even when the count is 0, since the captions may have changed.
    frame::appContext().refresh.laktualisieren = true;
    frame::appContext().refresh.labfrageneu = true;
}

void FreifelderForm::abbrechenClick() {
    // Must come before cancelClick(), so that no pending change is left to ask about.
    session().revertAll();
    cancelClick();
}

}  // namespace mivo::masters
