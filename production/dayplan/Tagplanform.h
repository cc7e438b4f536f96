#pragma once

#include <QDate>
#include <QString>

#include <memory>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::production::dayplan {

inline const char* const kKeineVorgabezeiten = "Keine Vorgabezeiten gefunden";
inline const char* const kGerafft =
    "Dieser Arbeitsschritt ist gerafft worden, bitte heben Sie die Raffung auf um Änderungen vornehmen zu können";
inline const char* const kPositionFehlt = "Position nicht gefunden";
inline const char* const kKeinWochenplan = "Kein Eintrag im Wochenplan, bitte geben Sie das Fertigungsdatum direkt ein!";
inline const char* const kJahrPruefen = "Bitte prüfen Sie das Jahr";
inline const char* const kMengeFehlt = "Bitte geben Sie eine geplante Menge größer 0 ein.";
inline const char* const kKeineStartzeit = "Bitte geben Sie die Startzeit als Stunden und Minuten ein (hh:mm).";

// The date of a new day plan: the next working day (Friday + 3, Saturday + 2, else + 1).
QDate folgenderArbeitstag(const QDate& heute);

// The main list's filter as presets of a day plan: each "field = constant" (a number, or
// DATE(year, month, day)) on a field of the cursor is assigned; every other term is skipped.
void vorgabenAnwenden(db::Cursor& tagplan, const QString& filter);

// A time typed as hh:mm: minutes after midnight, or -1 when it is no time. Blank is 0 with
// `leer` set.
int startMinuten(const QString& text, bool* leer = nullptr);

// The form `tagplan` without its window: one day plan in the buffered cursor `tagplan` of the
// form's session (the worker tree writes its slots there), with its position, target time and
// week-plan link. Nothing reaches the tables before ok() or sichern().
class Tagplanform {
public:
    struct Aufruf {
        qint64 nid = 0;
        qint64 plaid = 0;
        qint64 arbid = 0;
        double sollzeit = 0;
        qint64 solid = 0;
        qint64 adtid = 0;
        QString filter;  // `akt_cfilter`
    };
    // Opens the day plan, or tells the user why not and gives nothing.
    static std::unique_ptr<Tagplanform> oeffnen(db::DataSession& session, const Aufruf& aufruf, const QDate& heute);

    db::Cursor& tagplan() const;
    qint64 id() const;
    QDate datum() const;

    // The position, its order and the target time as the form shows them.
    qint64 adtid = 0, aufid = 0;
    QString npos, mpos, auftragsnummer;
    double gesamtmenge = 0;
    QDate lieferdatum;
    bool fix = false;
    double solMenge = 1, solTe = 0, solTr = 0;
    QString arbeitsschritt;  // the work step's short name
    bool montageschritt = false;
    // The linked week plan's week (0 when none).
    int kw = 0, jahr = 0;
    double bisherEingeplant = 0;
    double restzeit() const;
    // The engine site address of the position (0: none) with its federal state and postcode.
    qint64 standortAdresse = 0;
    QString bundesland = QStringLiteral("N/A"), plz = QStringLiteral("N/A");

    // Typed values; false when refused (the user was told, nothing changed).
    bool mengeEingeben(const QString& text);
    bool startzeitEingeben(const QString& text);
    // The date field was left holding `tag`: the week check.
    void datumVerlassen(const QDate& tag);
    // A weekday button (1 Monday ... 7 Sunday); false when refused.
    bool wochentag(int tag);
    // "Aktualisieren" and the buttons that open other forms: stores everything buffered.
    bool sichern();
    // OK: the day plan, its week-plan link and its planned span, in one transaction.
    bool ok();

private:
    explicit Tagplanform(db::DataSession& session) : session_(session) {}
    bool laden();
    void wocheLesen();
    void bisherLesen();
    void standortLesen();
    qint64 wochenplanFinden(int kwNeu, int jahrNeu, bool anlegen);
    bool speichern(bool mitSpanne);

    db::DataSession& session_;
    QDate altesLieferdatum_;
    bool altesFix_ = false;
};

}  // namespace mivo::production::dayplan
