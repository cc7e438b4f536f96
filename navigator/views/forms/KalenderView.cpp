/*
 * Holds the calendar's state and decides when it is drawn. `refresh` takes over the request, loads
 * entries and birthdays and creates or removes the side controls; `zeichnen` then replaces the
 * whole canvas and hands over to the month or the day drawing. Resizing, scrolling and picking a
 * date redraw from the loaded entries without reading the list again. Clicks in the drawing come
 * back through the public entry methods.
 */
#include "navigator/views/forms/KalenderView.h"

#include "frame/core/LocalSettings.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "time/ZeitDienste.h"
#include "ui/base/BaseMonthView.h"
#include "ui/base/BaseScrollbar.h"
#include "navigator/services/NavLayout.h"
#include "navigator/views/KalenderRaster.h"
#include "navigator/views/forms/KalenderTeile.h"

#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>

namespace mivo::navigator::views {

namespace {
// A redraw may come from a form that a box of the old drawing opened, inside that box's event:
// the old drawing goes once the event is handled.
void retire(QWidget* w) {
    if (!w)
        return;
    // Hidden at once, because the widget lives on until the event loop deletes it and would
    // otherwise show beside its replacement.
    w->hide();
    w->deleteLater();
}
}  // namespace

KalenderView::KalenderView(QWidget* parent) : ListView(parent) {
    setObjectName(QStringLiteral("kalender"));
    setAutoFillBackground(true);
    hinweis_ = new QLabel(this);
    hinweis_->setObjectName(QStringLiteral("hinweis"));
    hinweis_->hide();
}

void KalenderView::refresh(const ViewRequest& request) {
    const lists::ListRequest& r = *request.list;
    db_ = r.db;
    typeCode_ = r.typeCode;
    folder_ = r.folderId;
    user_ = r.userId;
    privateAusblenden_ = r.on(QStringLiteral("Private Termine ausblenden"));
    choose_ = request.choose;
    // Days per drawing, with 0 for the month: view 4 gives 0, 1 gives 1, 2 gives 5 and anything
    // else 7.
    const int neu = r.calendarView == 4 ? 0 : r.calendarView == 1 ? 1 : r.calendarView == 2 ? 5 : 7;
    // Also true when changing from five to seven days: the controls are then built anew, and
    // selected date and first hour start from their defaults again.
    if (neu != tage_ && monthview_) {
        // The day and week view's controls stay while it shows; the month view has none.
        retire(monthview_);
        retire(scrollbar_);
        monthview_ = nullptr;
        scrollbar_ = nullptr;
    }
    tage_ = neu;
    // Emptied before the check, so that a list without usable rows leaves no entries of the
    // previous one behind.
    eintraege_.clear();
    geburtstage_.clear();
    const bool tauglich = request.rows && kalenderTauglich(*request.rows) && db_;
    if (tauglich) {
        eintraege_ = listenEintraege(*db_, *request.rows, r.folderType != 0 ? r.folderType : r.typeCode);
        if (frame::getsetting(QStringLiteral("Geburtstage nicht anzeigen"), QStringLiteral("0")).toString().trimmed() != u"1")
            geburtstage_ = geburtstage(*db_);
    }
    // Steers the month drawing only; `tageZeichnen` goes by the date selected in `monthview_`.
    datum_ = r.date.isValid() ? r.date : QDate::currentDate();
    if (tage_ > 0 && !monthview_) {
        monthview_ = new ui::BaseMonthView(this);
        monthview_->setObjectName(QStringLiteral("monthview"));
        monthview_->setSelectedDate(QDate::currentDate());
        monthview_->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
        monthview_->setStyleSheet(QStringLiteral("QCalendarWidget QWidget#qt_calendar_navigationbar { background-color: rgb(0, 0, 160); }"));
        connect(monthview_, &QCalendarWidget::clicked, this, [this] { zeichnen(); });
        scrollbar_ = new ui::BaseScrollbar(Qt::Vertical, this);
        scrollbar_->setObjectName(QStringLiteral("scrollbar"));
        scrollbar_->setMinimum(0);
        scrollbar_->setMaximum(rollMaximum(height()));
        // The value is the first hour shown, so the day starts at 7. Range and value are set
        // before the connect below; otherwise setting them would already trigger a drawing.
        scrollbar_->setValue(7);
        connect(scrollbar_, &QScrollBar::valueChanged, this, [this] { zeichnen(); });
    }
    if (!tauglich) {
        // Without the start-time column there is nothing to draw.
        retire(canvas_);
        canvas_ = nullptr;
        return;
    }
    zeichnen();
}

void KalenderView::resizeEvent(QResizeEvent* event) {
    ListView::resizeEvent(event);
    if (scrollbar_)
        scrollbar_->setMaximum(rollMaximum(height()));
    // Without a canvas nothing has been drawn yet or the list cannot be drawn, so there is nothing
    // to adapt.
    if (canvas_)
        zeichnen();
}

void KalenderView::zeichnen() {
    retire(canvas_);
    canvas_ = new QWidget(this);
    canvas_->setObjectName(QStringLiteral("leinwand"));
    // The chosen slot and the cached working hours belong to the old drawing. The slot must be
    // forgotten, or `slotGeklickt` would compare against a widget about to be deleted.
    gewaehlterSlot_ = nullptr;
    arbeitszeit_.clear();
    const bool lookup = static_cast<bool>(time::zeitDienste().checkurlaub);
    hinweis_->setText(lookup ? QString() : nav::notAvailableText(QStringLiteral("Abwesenheiten")));
    hinweis_->setVisible(!lookup);
    if (tage_ == 0)
        monatZeichnen();
    else
        tageZeichnen();
    // A child added to a window that is already visible stays hidden until shown. The hint is
    // raised afterwards because the new canvas lies on top of it.
    canvas_->show();
    hinweis_->raise();
    hinweis_->adjustSize();
    hinweis_->move(4, height() - hinweis_->height() - 2);
}

KalenderView::Abwesenheit KalenderView::abwesenheit(const QDate& tag) {
    const auto& lookup = time::zeitDienste().checkurlaub;
    if (!lookup || !db_)
        return {};
    try {
        const time::Tageszustand z = lookup(*db_, user_, tag, 8, QString());
        // The colour is packed with red in the upper byte: 0xFF8000 becomes (255, 128, 0).
        return {z.utype.trimmed(), z.utype2.trimmed(), QColor(int((z.farbe >> 16) & 0xFF), int((z.farbe >> 8) & 0xFF), int(z.farbe & 0xFF))};
    } catch (const std::exception&) {
        return {};  // a day the lookup cannot read shows as a plain day
    }
}

void KalenderView::ordnerbilder(QWidget* parent, const KalenderEintrag& e, const QString& name, const std::function<QPoint(int)>& ort) {
    int n = 0;
    for (const auto& [datei, text] : e.bilder) {
        const QPixmap bild(datei);
        // Skipped before `n` is raised, so the placed pictures leave no gap: if the first file is
        // unreadable, the second becomes "_Bild1" at `ort(0)`.
        if (bild.isNull())
            continue;
        auto* l = new QLabel(parent);
        l->setObjectName(name + QStringLiteral("_Bild%1").arg(++n));
        l->setPixmap(bild.scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        l->setToolTip(text);
        l->setGeometry(QRect(ort(n - 1), QSize(20, 20)));
    }
}

QLabel* KalenderView::eintragsfeld(QWidget* parent, qint64 id, const QString& name) {
    auto* box = new Eintragsfeld(parent, id, [this](qint64 e) { eintragGewaehlt(e); }, [this](qint64 e) { eintragOeffnen(e); });
    box->setObjectName(name);
    return box;
}

void KalenderView::eintragGewaehlt(qint64 id) {
    // Negative ids stand for addresses and not for rows of the list, so they are not passed on as
    // a choice.
    if (choose_ && id > 0)
        choose_(id);
}

void KalenderView::eintragOeffnen(qint64 id) {
    // The sign picks the form: -15 opens address 15, while 15 opens the task with that id.
    if (id < 0)
        nav::openEntryForm({QStringLiteral("adresse"), {-id}, false, false});
    else
        nav::openEntryForm({QStringLiteral("aufgab"), {id}, false, false});
}

void KalenderView::neuerEintrag(const QDate& tag, const QString& zeit) {
    // The leading 0 stands where `eintragOeffnen` passes an existing id; folder, day and time go
    // along for the new entry.
    nav::openEntryForm({QStringLiteral("aufgab"), {0, folder_, tag, zeit, typeCode_ == 27 ? 1 : 0}, false, false});
}

void registerKalenderView() {
    registerView({QStringLiteral("kalender"),
                  [](const ViewRequest& r) {
                      // A list without the start-time column is not drawn: the list shows.
                      return isCalendarType(r.list->typeCode) && r.list->calendarView >= 1 && r.list->calendarView <= 4 &&
                             (!r.rows || kalenderTauglich(*r.rows));
                  },
                  [](QWidget* parent) -> ListView* { return new KalenderView(parent); }, true});
}

}  // namespace mivo::navigator::views
