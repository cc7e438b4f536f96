#pragma once

#include <QString>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

// The library of mail templates (`emails`) as the HTML mail editor pages through it: in the
// order they were stored, one current template, each save and delete stored at once.
namespace mivo::office {

class Mailvorlagen {
public:
    static constexpr const char* kAlias = "emails";
    enum Richtung { Erster, Vorheriger, Naechster, Letzter };
    struct Bewegung {
        bool erster = false, vorheriger = false, naechster = false, letzter = false;
    };

    // Opens the table in the session; the first template is current.
    explicit Mailvorlagen(db::DataSession& session);

    db::Cursor& cursor() const;
    // Stored templates (a new one not yet saved and deleted ones not counted).
    int anzahl() const;
    bool aktuell() const;
    bool neuerEintrag() const;  // the current template is new and not yet saved
    // The move buttons: none with at most one template or while editing; First and Previous
    // off on the first, Next and Last off on the last.
    Bewegung bewegung(bool bearbeiten) const;
    bool gehe(Richtung r);

    qint64 id() const;
    QString betreff() const;
    QString absender() const;
    QString html() const;
    QString anhang() const;

    // A new, empty template, current.
    qint64 neu();
    // Stores subject, sender and body of the current template; empty text, or the German reason.
    QString speichern(const QString& betreff, const QString& absender, const QString& html);
    // Back to the stored template; a new one that was never saved is dropped and the one shown
    // before becomes current again.
    void verwerfen();
    // Deletes the current template; the next becomes current, the previous when it was the
    // last. Empty text, or the German reason.
    QString loeschen();
    // The attachment list as the attachment control left it in the current row, stored at once
    // unless the template is new (then with its save). Empty text, or the German reason.
    QString anhangSpeichern();

private:
    std::vector<int> sichtbar() const;
    int index() const;  // among the visible rows, -1 when none is current
    QString speichernZeile();

    db::DataSession& s_;
    qint64 vorNeu_ = 0;
};

}  // namespace mivo::office
