/*
 * Lets the user view and change the rounding rules for working times. The constructor builds the
 * boxes and then has fuellen load them from Rundungsregeln::lesen(); okClick goes the other way,
 * from the boxes into a freshly read copy of the rules and on to speichern(). Nothing is written
 * before that, so cancelling has nothing to undo. An exception is a row of three time boxes, and
 * their order must stay the same in the constructor, in fuellen and in okClick.
 */
#include "time/forms/RundenForm.h"

#include "frame/dialogs/MessageService.h"
#include "time/Zeittext.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace mivo::time::forms {

namespace {

QLineEdit* zeitbox(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setInputMask(QStringLiteral("99:99"));
    e->setMaximumWidth(70);
    // Corrects itself while typed: an hour from 24 up, a minute from 60 up.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
        // The signal is textEdited, which setText does not raise, so a correction cannot trigger
        // itself again. The comparison leaves good input alone; rewriting it at each key would
        // throw the cursor to the end of the box.
        const QString k = zeitKorrigieren(text);
        if (k != text.trimmed())
            e->setText(k);
    });
    return e;
}

// The minutes are kept as item data beside the caption. intervallSetzen searches by them and
// okClick reads them back, so the caption can be reworded without touching the stored values.
QComboBox* intervallListe(QWidget* parent, const QString& name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (const int m : kIntervalle)
        c->addItem(QStringLiteral("%1 Minuten").arg(m), m);
    return c;
}

// A stored interval that is not in kIntervalle selects the entry for 15 minutes, and the next OK
// then stores 15. The value 15 therefore has to stay in kIntervalle: without it no entry would be
// selected and okClick would read 0.
void intervallSetzen(QComboBox* c, int minuten) {
    const int i = c->findData(minuten);
    c->setCurrentIndex(i >= 0 ? i : c->findData(15));
}

}  // namespace

RundenForm::RundenForm(const ui::FormSetup& setup, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("runden"));
    setWindowTitle(QStringLiteral("Rundungsregeln"));
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    auto* titel = new ui::BaseLabel(QStringLiteral("Rundungsregeln für Arbeitszeiten"), this);
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titel->setFont(f);
    haupt->addWidget(titel);

    auto* toleranzen = new QGroupBox(QStringLiteral("Toleranzen"), this);
    auto* t = new QGridLayout(toleranzen);
    t->addWidget(new ui::BaseLabel(QStringLiteral("Toleranz (Min)"), this), 0, 1);
    t->addWidget(new ui::BaseLabel(QStringLiteral("Zeitintervall für Rundung"), this), 0, 2);
    t->addWidget(new ui::BaseLabel(QStringLiteral("bei Arbeitsbeginn"), this), 1, 0);
    t->addWidget(new ui::BaseLabel(QStringLiteral("bei Arbeitsende"), this), 2, 0);
    toleranz1 = new QLineEdit(this);
    toleranz1->setObjectName(QStringLiteral("spaet1"));
    toleranz2 = new QLineEdit(this);
    toleranz2->setObjectName(QStringLiteral("spaet2"));
    // The mask takes at most two digits, so a tolerance lies between 0 and 99 minutes; an empty
    // box is read as 0 by okClick.
    for (QLineEdit* e : {toleranz1, toleranz2}) {
        e->setInputMask(QStringLiteral("99"));
        e->setMaximumWidth(50);
    }
    intervall1 = intervallListe(this, QStringLiteral("intervall1"));
    intervall2 = intervallListe(this, QStringLiteral("intervall2"));
    t->addWidget(toleranz1, 1, 1);
    t->addWidget(intervall1, 1, 2);
    t->addWidget(toleranz2, 2, 1);
    t->addWidget(intervall2, 2, 2);
    haupt->addWidget(toleranzen);

    auto* ausnahmeRahmen = new QGroupBox(QStringLiteral("Ausnahmen"), this);
    auto* a = new QGridLayout(ausnahmeRahmen);
    a->addWidget(new ui::BaseLabel(QStringLiteral("von"), this), 0, 0);
    a->addWidget(new ui::BaseLabel(QStringLiteral("bis"), this), 0, 1);
    a->addWidget(new ui::BaseLabel(QStringLiteral("Zeitbuchung"), this), 0, 2);
    for (int i = 0; i < 5; ++i) {
        const QString nr = QString::number(i + 1);
        // Index 0 is the start, 1 the end and 2 the time to book. For i = 0 the boxes are named
        // von1, bis1 and buchen1 and sit in grid row 1, because row 0 holds the captions.
        ausnahmen[std::size_t(i)] = {zeitbox(this, QStringLiteral("von") + nr), zeitbox(this, QStringLiteral("bis") + nr),
                                     zeitbox(this, QStringLiteral("buchen") + nr)};
        for (int s = 0; s < 3; ++s)
            a->addWidget(ausnahmen[std::size_t(i)][std::size_t(s)], i + 1, s);
    }
    haupt->addWidget(ausnahmeRahmen);

    generell = new QCheckBox(QStringLiteral("Zeiten generell nicht runden"), this);
    generell->setObjectName(QStringLiteral("generell"));
    connect(generell, &QCheckBox::toggled, this, [this](bool an) { generellSetzen(an); });
    haupt->addWidget(generell);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { cancelClick(); });

    fuellen(Rundungsregeln::lesen());
}

// The disabled boxes keep their contents and okClick still reads them, so the tolerances survive
// while rounding is switched off.
void RundenForm::generellSetzen(bool an) {
    // Only the tolerances and intervals are switched off; the exceptions stay in force.
    for (QWidget* w : {static_cast<QWidget*>(toleranz1), static_cast<QWidget*>(toleranz2), static_cast<QWidget*>(intervall1),
                       static_cast<QWidget*>(intervall2)})
        w->setEnabled(!an);
}

void RundenForm::fuellen(const Rundungsregeln& r) {
    toleranz1->setText(QString::number(r.spaet1));
    toleranz2->setText(QString::number(r.spaet2));
    intervallSetzen(intervall1, r.intervall1);
    intervallSetzen(intervall2, r.intervall2);
    for (std::size_t i = 0; i < 5; ++i) {
        ausnahmen[i][0]->setText(r.ausnahmen[i].von);
        ausnahmen[i][1]->setText(r.ausnahmen[i].bis);
        ausnahmen[i][2]->setText(r.ausnahmen[i].buchen);
    }
    generell->setChecked(r.generell);
    // Needed besides setChecked, which raises toggled only when the state changes; this call sets
    // the boxes to match in either case.
    generellSetzen(r.generell);
}

bool RundenForm::okClick() {
    // Starting from the stored rules keeps whatever the form does not show from being reset on
    // saving.
    Rundungsregeln r = Rundungsregeln::lesen();
    r.spaet1 = toleranz1->text().trimmed().toInt();
    r.spaet2 = toleranz2->text().trimmed().toInt();
    r.intervall1 = intervall1->currentData().toInt();
    r.intervall2 = intervall2->currentData().toInt();
    for (std::size_t i = 0; i < 5; ++i) {
        std::array<QString, 3> werte;
        for (std::size_t s = 0; s < 3; ++s) {
            const QString text = ausnahmen[i][s]->text().trimmed();
            const auto z = uhrzeit(text);
            // Three cases: a valid time is taken, an empty box becomes 00:00, and other text stops
            // the whole save at the first bad box, which gets the focus. Up to here only the local
            // copy r has changed.
            if (!z && !leer(text)) {
                frame::basemsgbox(QStringLiteral("%1: „%2“. Es wurde nichts gespeichert.").arg(QString::fromUtf8(kUngueltigeZeit), text),
                                  frame::IconExclamation, QStringLiteral("Rundungsregeln"));
                ausnahmen[i][s]->setFocus();
                return false;
            }
            // Times are stored with two digits each, so five past seven becomes 07:05.
            werte[s] = z ? z->toString(QStringLiteral("HH:mm")) : QStringLiteral("00:00");
        }
        r.ausnahmen[i] = {werte[0], werte[1], werte[2]};
    }
    r.generell = generell->isChecked();
    // If storing fails the dialog stays open with the entries, so the user can try again or
    // cancel.
    if (!r.speichern()) {
        frame::basemsgbox(QStringLiteral("Die Rundungsregeln konnten nicht gespeichert werden."), frame::IconExclamation,
                          QStringLiteral("Rundungsregeln"));
        return false;
    }
    finish(QDialog::Accepted);
    return true;
}

void RundenForm::cancelClick() { finish(QDialog::Rejected); }

}  // namespace mivo::time::forms
