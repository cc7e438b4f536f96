#pragma once

#include "office/AufgabeAufruf.h"
#include "office/AufgabeZeiten.h"
#include "office/Kollision.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

// The task editor `aufgab` without widgets: one entry of `aufgaben` with its assignments and
// article links in a session of its own; nothing reaches the tables before the save, which
// writes the entry, assignments, folders, reminders, messages and address dates in one
// transaction.
namespace mivo::office {

// The attachment folder of an entry: "AUFGABE<id>" in the folder of `DocumentPath` when
// `Freie Ordner für Anhänge` is "1", else in "Anhänge" of the program folder.
QString anhangOrdner(qint64 aufgabe);

enum class AufgabeOeffnung {
    Offen,
    Urlaub,         // a new vacation: the vacation form was asked to open instead
    Privat,         // a private entry of another creator: told, not opened
    NichtGefunden,  // told, not opened
};

class Aufgabe {
public:
    // `benutzer`: the logged-in user, owner and creator of new entries.
    Aufgabe(db::Database& database, qint64 benutzer);
    ~Aufgabe();
    Aufgabe(const Aufgabe&) = delete;
    Aufgabe& operator=(const Aufgabe&) = delete;

    static constexpr const char* kZuordnungen = "aufuser";
    db::DataSession& session() { return *session_; }
    db::Database& database();
    db::Cursor& zeile();
    const QString& alias() const { return alias_; }

    AufgabeOeffnung oeffnen(const AufgabeAufruf& aufruf, const QDateTime& jetzt = QDateTime::currentDateTime());

    qint64 id() const { return id_; }
    int art() const;
    bool neu() const { return neu_; }
    bool wiedervorlage() const { return art() > 100; }
    QString ueberschrift() const;
    // The folder tree's type: 27 appointments, 521 follow-ups, else 21.
    int ordnerTyp() const;
    qint64 ordner() const { return nkat_; }
    QString erstelltVon();
    // "Aufgabe" (0) or "Termin" (1) for calendar entries.
    void setArt(int art);

    // Start and end. Leaving a box is what recomputes, as the editor's controls do.
    QDate beginnDatum() const;
    QString beginnZeit() const;
    void setBeginnDatum(const QDate& datum);
    void beginnDatumVerlassen();
    // Takes a typed or chosen start time; an unreadable one is told and changes nothing.
    bool beginnZeitVerlassen(const QString& text);
    QStringList beginnZeiten() const { return beginnZeiten_; }
    QStringList endzeiten() const { return endzeiten_; }
    int endzeitWahl() const { return endzeitWahl_; }
    void setEndzeitWahl(int index);
    QDate endeDatum() const { return endeDatum_; }
    QString endeZeit() const { return endeZeit_; }
    void setEndeDatum(const QDate& datum);
    void setEndeZeit(const QString& text);
    bool ganztags() const;
    void setGanztags(bool an);

    // Reminder and lead.
    bool erinnerung() const;
    void setErinnerung(bool an);
    const VorlaufWahl& vorlauf() const { return vorlauf_; }
    void waehleVorlauf(int index);
    void setWiedervorlageZeit(const QDateTime& zeit);

    // Assigned persons (above 0) and groups (below 0, the negated folder id) with their names.
    struct Mitarbeiter {
        qint64 id = 0;
        QString name;
    };
    std::vector<Mitarbeiter> mitarbeiter();
    // Adds the ids not yet assigned; returns how many.
    int mitarbeiterHinzufuegen(const std::vector<qint64>& ids);
    bool mitarbeiterEntfernen(qint64 id);

    bool erinnerungenErneuern() const { return lRemember_; }
    bool neuFuerNachrichten() const { return lnew_; }

    // OK. `kollision` shows the colliding entries and answers whether to go on. False keeps
    // every edit (a message said why).
    using KollisionsFrage = std::function<bool(const std::vector<KollisionZeile>&)>;
    bool speichern(const KollisionsFrage& kollision);

private:
    void neuAnlegen(const AufgabeAufruf& a, const QDateTime& jetzt);
    void oeffnenGemeinsam();
    void endzeitenBauen();
    void erinnerungNeuBerechnen();
    QDateTime beginn() const;
    bool artikelVerknuepfen(qint64 artikel);
    void schreiben(const QDateTime& beginn, const QDateTime& ende, const std::vector<qint64>& adressen);
    std::vector<qint64> adressenFragen();

    std::unique_ptr<db::DataSession> session_;
    QString alias_;
    qint64 benutzer_;
    qint64 id_ = 0;
    qint64 nkat_ = 0;
    bool neu_ = false;
    bool lRemember_ = false;
    bool lnew_ = false;
    qint64 besitzerBeimOeffnen_ = 0;
    bool erledigtBeimOeffnen_ = false;
    QStringList beginnZeiten_;
    QStringList endzeiten_;
    int endzeitWahl_ = 0;
    QDate endeDatum_;
    QString endeZeit_;
    VorlaufWahl vorlauf_;
    std::vector<qint64> messmittelAndere_;  // tasks that lost an article link to this one
};

}  // namespace mivo::office
