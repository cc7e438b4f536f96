#pragma once

#include "articles/import/Maxdata.h"

#include <QWidget>

class QPushButton;

namespace mivo::db {
class Database;
}

namespace mivo::articles {

// `verfuegbarkeit`: a button that shows whether an article bought from the web-service
// supplier is available, on order or not available. The host sets the article; a click asks
// the supplier and sets the caption.
class Verfuegbarkeit : public QWidget {
    Q_OBJECT
public:
    explicit Verfuegbarkeit(db::Database& db, QWidget* parent = nullptr);

    qint64 artnid() const { return artnid_; }
    // Enabled and shown for an article with a price row of the supplier, else hidden.
    void setArtnid(qint64 artikel);
    // The supplier's reply into the three values; false when the request failed (told).
    bool getxml();
    void setverfuegbar();

    const VerfuegbarkeitsWerte& werte() const { return werte_; }
    QPushButton* btVerfuegbar() const { return button_; }
    // The reply's time-out (30 s unless a caller shortens it).
    MaxdataZugang zugang = MaxdataZugang::lesen();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    db::Database& db_;
    qint64 artnid_ = 0;
    VerfuegbarkeitsWerte werte_;
    QPushButton* button_;
};

}  // namespace mivo::articles
