#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace mivo::db {
class DataSession;
}

namespace mivo::office::archive {

class Archivclient;

// Kinds of a listed entry: they choose the icon and the preview.
enum Eintragsart : int {
    kTiff = 1, kWord = 2, kExcel = 3, kPdf = 4, kMail = 5, kFax = 6, kText = 7, kBild = 8, kWeb = 9,
    kPraesentation = 10, kSonstige = 253, kOrdner = 254, kEbeneHoeher = 255,
};
// The kind a document of that file extension lists as (253 for the unknown ones).
int artNachEndung(const QString& endung);

struct Eintrag {
    int art = kSonstige;
    QDate datum;
    QString betreff;
    QString typ;   // "FAX", "EML", "TXT", "---" or the extension in upper case
    QString von;
    QString an;
    QString text;  // a text document's content or a mail's plain body
    QString datei;  // empty when the entry has no file
    qint64 id = 0;  // the archive client's entry id
    QString quelle;  // "TOB" mail server, "ELO" archive, "OUT" saved messages
    qint64 ebene = 0;  // 0 the top level, else the id of the folder the entry lies in
};

// How the listing reaches the outside: the server folder's messages (a German error when it cannot
// be opened), the archive client (empty: "Archiv nicht verfügbar"), and the user's answer whether a
// dead link is to go.
struct Kundenarchivquellen {
    std::function<QList<QByteArray>(const QString& ordner, QString& fehler)> postfach;
    std::shared_ptr<Archivclient> archiv;
    std::function<bool(const QString& frage)> verweisLoeschen;
};

// What an address's linked folders hold. Files it writes (server messages, copies) lie in its own
// temporary folder, removed with the object.
class Kundenarchivliste {
public:
    Kundenarchivliste(db::DataSession& s, qint64 adrid, Kundenarchivquellen q);

    // Reads every link of the address. False when the address has no link at all and nothing was
    // listed (the settings are to open instead).
    bool lesen();
    const QList<Eintrag>& eintraege() const { return eintraege_; }
    // The entries of one level (0 the top), newest first.
    QList<Eintrag> ebene(qint64 ordner) const;
    // The level holding that folder's row (0 when it is not listed).
    qint64 elternebene(qint64 ordner) const;
    // Lists an archive folder's content once (with the entry "Ebene höher" inside it); a document
    // already listed somewhere is not listed again.
    void ordnerLesen(qint64 ordner, bool oben = false);
    // German notes of the reading ("Archiv nicht verfügbar", folders that could not be opened).
    const QStringList& meldungen() const { return meldungen_; }

    // A file in the list's own temporary folder (copies for the preview, attachments).
    QString ablage(const QString& name) const;
    // With `lokal` a copy of the file in the temporary folder, else the file itself ("" when it
    // does not exist).
    QString vorschaudatei(const QString& datei, bool lokal) const;

private:
    void postfachLesen(const QString& ordner);
    void ablageLesen(const QString& ordner);
    void mailAufnehmen(const QString& datei, const QString& quelle);
    void automatischVerknuepfen();
    bool schonGelistet(qint64 id) const;

    db::DataSession& s_;
    qint64 adrid_;
    Kundenarchivquellen q_;
    QList<Eintrag> eintraege_;
    QList<qint64> gelesen_;
    QStringList meldungen_;
    std::unique_ptr<QTemporaryDir> temp_;
};

}  // namespace mivo::office::archive
