/*
 * Creates the period controls hidden and turns what happens in them into calls of the four
 * std::function members, which may be left empty. The arrows go through step(), which rewrites the
 * text of jahr_ and then reports leaveYear(true); finishing an edit in jahr_ reports
 * leaveYear(false). The attachments box also keeps its state in the setting "Zeichnungen".
 */
#include "navigator/PeriodBox.h"

#include "frame/core/AppContext.h"
#include "navigator/services/NavSettings.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace mivo::navigator {

PeriodBox::PeriodBox(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    links_ = new QPushButton(QStringLiteral("<"), this);
    links_->setObjectName(QStringLiteral("links"));
    jahr_ = new QLineEdit(this);
    jahr_->setObjectName(QStringLiteral("jahr"));
    jahr_->setMaximumWidth(90);
    rechts_ = new QPushButton(QStringLiteral(">"), this);
    rechts_->setObjectName(QStringLiteral("rechts"));
    datumswahl_ = new QDateEdit(QDate::currentDate(), this);
    datumswahl_->setObjectName(QStringLiteral("datumswahl"));
    datumswahl_->setCalendarPopup(true);
    datumswahl_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    monatswahl_ = new QDateEdit(QDate::currentDate(), this);
    monatswahl_->setObjectName(QStringLiteral("monatswahl"));
    monatswahl_->setCalendarPopup(true);
    monatswahl_->setDisplayFormat(QStringLiteral("MMMM yyyy"));
    // MMMM writes the month's name, so the fixed locale gives "März 2024" on a system in another
    // language too.
    monatswahl_->setLocale(QLocale(QLocale::German, QLocale::Germany));
    attachments_ = new QCheckBox(QStringLiteral("Anhänge anzeigen"), this);
    attachments_->setObjectName(QStringLiteral("Basecheckbox2"));
    attachments_->setChecked(getsetting(QStringLiteral("Zeichnungen"), QStringLiteral("0")).toString().trimmed() == QLatin1String("1"));
    attachments_->hide();  // each list shows it where it applies
    for (QWidget* w : {static_cast<QWidget*>(links_), static_cast<QWidget*>(jahr_), static_cast<QWidget*>(rechts_),
                       static_cast<QWidget*>(datumswahl_), static_cast<QWidget*>(monatswahl_)}) {
        row->addWidget(w);
        w->hide();  // the list builder shows what its list uses
    }
    row->addWidget(attachments_);
    connect(links_, &QPushButton::clicked, this, [this] { step(-1); });
    connect(rechts_, &QPushButton::clicked, this, [this] { step(1); });
    connect(jahr_, &QLineEdit::editingFinished, this, [this] {
        if (leaveYear)
            leaveYear(false);
    });
    // dateChanged also fires when code sets another date, so a caller that sets the picker without
    // blocking its signals gets dateChosen as well; monatswahl_ behaves the same.
    connect(datumswahl_, &QDateEdit::dateChanged, this, [this](QDate d) {
        if (dateChosen)
            dateChosen(d);
    });
    connect(monatswahl_, &QDateEdit::dateChanged, this, [this](QDate d) {
        if (monthChosen)
            monthChosen(d);
    });
    connect(attachments_, &QCheckBox::clicked, this, [this](bool on) {
        // Saved before the callback, so a handler that reads the setting finds the new state.
        savesetting(QStringLiteral("Zeichnungen"), on ? QStringLiteral("1") : QStringLiteral("0"));
        if (attachmentsToggled)
            attachmentsToggled(on);
    });
}

void PeriodBox::showAttachmentBox(const QString& caption, bool shown) {
    attachments_->setText(caption);
    attachments_->setVisible(shown && frame::appContext().run.nsystem < 2);
}

void PeriodBox::step(int by) {
    const QString text = jahr_->text().trimmed();
    // A full date moves by days: "31.12.2024" and +1 give "01.01.2025". Other text is taken as a
    // whole number, so "2024" and -1 give "2023"; text that is no number counts as 0.
    const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (date.isValid())
        jahr_->setText(date.addDays(by).toString(QStringLiteral("dd.MM.yyyy")));
    else
        jahr_->setText(QString::number(text.toInt() + by));
    // setText() does not emit editingFinished, so the step has to report itself.
    if (leaveYear)
        leaveYear(true);
}

}  // namespace mivo::navigator
