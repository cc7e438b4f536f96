#pragma once

#include <QDate>
#include <QWidget>

#include <memory>

class QLabel;

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::time::bookings::forms {
class TagesbuchungenListe;
}

namespace mivo::time::day {
class Arbeitstag;
}

namespace mivo::time::day::forms {

// One person's working day, read only: name and date, come and go, the summary figures of the
// day form and its bookings. The terminals show it after a stamp; nobody edits a day there.
class Tagesansicht : public QWidget {
    Q_OBJECT
public:
    explicit Tagesansicht(db::Database& db, QWidget* parent = nullptr);
    ~Tagesansicht() override;

    // Reads the stored day afresh; an unstored day shows "Heute noch nicht gekommen".
    void zeigen(qint64 person, const QDate& datum);
    // Clears and hides what is shown (the list keeps pointing at the last day's bookings, which
    // stay open).
    void leeren();

    QLabel* titel() const { return titel_; }
    QLabel* zeiten() const { return zeiten_; }  // "Heute: gekommen 07:58", "Heute: 07:58 bis 16:02"
    QLabel* ist() const { return ist_; }
    QLabel* soll() const { return soll_; }
    QLabel* ueberstunden() const { return ueber_; }
    bookings::forms::TagesbuchungenListe* liste() const { return liste_; }

private:
    db::Database& db_;
    // The shown day in its own session, kept while the list points into its bookings; never saved.
    std::unique_ptr<db::DataSession> session_;
    std::unique_ptr<Arbeitstag> tag_;
    QLabel *titel_ = nullptr, *zeiten_ = nullptr, *ist_ = nullptr, *soll_ = nullptr, *ueber_ = nullptr;
    bookings::forms::TagesbuchungenListe* liste_ = nullptr;
};

}  // namespace mivo::time::day::forms
