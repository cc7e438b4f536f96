#pragma once

#include "navigator/views/KalenderEintraege.h"
#include "navigator/views/forms/ListView.h"

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPointer>

class QScrollBar;

namespace mivo::ui {
class BaseMonthView;
}

namespace mivo::navigator::views {

// A task list as a calendar, drawn from the built list over the list grid: the month view
// (`kalview` 4) or the day, work-week and week view with half-hour slots (1, 2, 3). Every
// drawing makes its days and entries anew.
class KalenderView : public ListView {
    Q_OBJECT
public:
    explicit KalenderView(QWidget* parent = nullptr);
    void refresh(const ViewRequest& request) override;

    int tage() const { return tage_; }  // 0: the month view
    QDate datum() const { return datum_; }
    ui::BaseMonthView* monatsauswahl() const { return monthview_; }
    QScrollBar* rollbalken() const { return scrollbar_; }
    // The drawing; rebuilt by every redraw (object names "tag<n>", "leer<n>", "Termin<id>").
    QWidget* leinwand() const { return canvas_; }

    // What the day's and the slot's double click and an entry's focus and double click do.
    void neuerEintrag(const QDate& tag, const QString& zeit);
    void eintragGewaehlt(qint64 id);
    void eintragOeffnen(qint64 id);
    void slotGeklickt(QWidget* slot);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void zeichnen();
    void monatZeichnen();
    void tageZeichnen();
    // `checkurlaub` for the logged-in user; without the lookup an empty state.
    struct Abwesenheit {
        QString text, art;
        QColor farbe;
    };
    Abwesenheit abwesenheit(const QDate& tag);
    QLabel* eintragsfeld(QWidget* parent, qint64 id, const QString& name);
    // The entry's folder pictures, 20 by 20 pixels, the k-th (from 0) at `ort(k)`; pictures
    // that cannot be read are left out.
    void ordnerbilder(QWidget* parent, const KalenderEintrag& e, const QString& name, const std::function<QPoint(int)>& ort);

    db::Database* db_ = nullptr;
    int typeCode_ = 0;
    qint64 folder_ = 0;
    qint64 user_ = 0;
    bool privateAusblenden_ = false;
    int tage_ = 0;
    QDate datum_;
    std::vector<KalenderEintrag> eintraege_;
    std::vector<Geburtstag> geburtstage_;
    std::function<void(qint64)> choose_;
    QWidget* canvas_ = nullptr;
    ui::BaseMonthView* monthview_ = nullptr;
    QScrollBar* scrollbar_ = nullptr;
    QLabel* hinweis_ = nullptr;
    QPointer<QWidget> gewaehlterSlot_;
    QHash<QString, bool> arbeitszeit_;  // wotag per "date;time" during one drawing
};

// The registry entry "kalender": task lists (the toolbar's calendar types) with a calendar
// view 1 to 4.
void registerKalenderView();

}  // namespace mivo::navigator::views
