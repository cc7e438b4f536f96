/*
 * Wraps the time plan view in a window with its own date control. The arrows, the week box and the
 * date picker all end in datumSetzen, which stores the date in tag_ and calls zeichnen; that
 * writes the date back into the control and hands the view a freshly built request. The view mode
 * is fixed at construction and decides which controls exist, so the pointers of the other set stay
 * null.
 */
#include "navigator/views/forms/ZeitenplanFormular.h"

#include "frame/procs/Kalenderwoche.h"
#include "navigator/lists/ListRequest.h"
#include "navigator/views/forms/ZeitenplanView.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::navigator::views {

ZeitenplanFormular::ZeitenplanFormular(db::Database& db, const QDate& tag, int ansicht, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint), db_(db),
      tag_(tag.isValid() ? tag : QDate::currentDate()), ansicht_(ansicht) {
    setObjectName(QStringLiteral("zeitenplan"));
    setWindowTitle(QStringLiteral("Zeitenplan"));
    setSizeGripEnabled(true);
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    haupt->addLayout(kopf);
    if (ansicht_ > 1) {
        zurueck_ = new QPushButton(QStringLiteral("<"), this);
        zurueck_->setObjectName(QStringLiteral("links"));
        woche_ = new QLineEdit(this);
        woche_->setObjectName(QStringLiteral("kw"));
        woche_->setMaximumWidth(60);
        vor_ = new QPushButton(QStringLiteral(">"), this);
        vor_->setObjectName(QStringLiteral("rechts"));
        kopf->addWidget(zurueck_);
        kopf->addWidget(woche_);
        kopf->addWidget(vor_);
        connect(zurueck_, &QPushButton::clicked, this, [this] { datumSetzen(tag_.addDays(-7)); });
        connect(vor_, &QPushButton::clicked, this, [this] { datumSetzen(tag_.addDays(7)); });
        connect(woche_, &QLineEdit::editingFinished, this, [this] {
            bool zahl = false;
            const int kw = woche_->text().trimmed().toInt(&zahl);
            const frame::Kalenderwoche jetzt = frame::kalenderwoche(tag_);
            const QDate montag = zahl ? frame::wochenMontag(kw, jetzt.jahr) : QDate();
            // The typed week is looked up in the year of the week shown, and the weekday is kept:
            // with a Wednesday shown (dayOfWeek 3) the new date is that week's Monday plus 2 days.
            // Input without a valid Monday puts the old number back.
            if (montag.isValid())
                datumSetzen(montag.addDays(tag_.dayOfWeek() - 1));
            else
                woche_->setText(QString::number(jetzt.kw));
        });
    } else {
        datumswahl_ = new QDateEdit(tag_, this);
        datumswahl_->setObjectName(QStringLiteral("datumswahl"));
        datumswahl_->setCalendarPopup(true);
        datumswahl_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        kopf->addWidget(datumswahl_);
        connect(datumswahl_, &QDateEdit::dateChanged, this, [this](const QDate& d) { datumSetzen(d); });
    }
    kopf->addStretch(1);
    plan_ = new ZeitenplanView(this);
    haupt->addWidget(plan_, 1);
    resize(1200, 700);
    zeichnen();
}

// The equality test also ends the loop with the date picker: setDate in zeichnen emits
// dateChanged, which comes back here with the date already in tag_.
void ZeitenplanFormular::datumSetzen(const QDate& tag) {
    if (!tag.isValid() || tag == tag_)
        return;
    tag_ = tag;
    zeichnen();
}

void ZeitenplanFormular::zeichnen() {
    if (woche_)
        woche_->setText(QString::number(frame::kalenderwoche(tag_).kw));
    if (datumswahl_ && datumswahl_->date() != tag_)
        datumswahl_->setDate(tag_);
    lists::ListRequest liste;
    liste.db = &db_;
    liste.typeCode = -43;
    liste.date = tag_;
    liste.registryForm = QStringLiteral("zeitenplan");
    ViewRequest r;
    // The list request lives on the stack, so it must not be kept beyond refresh; the view copies
    // the fields it needs and keeps the database pointer.
    r.list = &liste;
    r.planView = ansicht_;
    plan_->refresh(r);
}

}  // namespace mivo::navigator::views
