#pragma once

#include "office/documents/Serienbrief.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

namespace mivo::db {
class DataSession;
}

namespace mivo::office::documents {

// A document handed to the office program for the user to finish: the main document of a mail
// merge (one letter per row of `daten` is merged from it) or, in letter mode, the one letter
// itself, linked to a sales or purchase document.
struct Officeuebergabe {
    QString datei;              // the document the office program edits
    QList<QVariantMap> daten;   // the addressees, the address id in interne_id
    bool lsbrief = false;       // letter mode
    qint64 naufid = 0, nbesid = 0;
    QString ordner;             // the folder `Anschreiben` lies in
    int angemeldet = 0;
};

// The end handler: when the user has finished the handed-over document it files the letters in
// the addressees' letter folders, writes a follow-up entry per letter (one transaction with the
// reminders and last-contact stamps), and records the material sent with them.
class Officeende {
public:
    explicit Officeende(Officeuebergabe uebergabe) : u_(std::move(uebergabe)) {}

    bool gebunden() const { return gebunden_; }
    const Officeuebergabe& uebergabe() const { return u_; }

    // The office program closed the document `name`. A saw list, another document or an
    // unbound handler file nothing; a cancelled follow-up dialog unbinds without filing.
    Laufergebnis geschlossen(db::DataSession& session, const QString& name, const QDateTime& jetzt);

private:
    Officeuebergabe u_;
    bool gebunden_ = true;
};

// Watches the office program's lock file beside the document: once it has appeared and is gone
// again, the program has closed the document and `beendet` is emitted (once).
class OfficeendeBeobachter : public QObject {
    Q_OBJECT
public:
    explicit OfficeendeBeobachter(QString datei, int intervallMs = 500, QObject* parent = nullptr);

    // The lock files the office programs write for `datei` (LibreOffice's and Word's).
    static QStringList sperrdateien(const QString& datei);
    bool gesehen() const { return gesehen_; }
    void pruefen();

signals:
    void beendet();

private:
    QString datei_;
    QTimer timer_;
    bool gesehen_ = false, gemeldet_ = false;
};

}  // namespace mivo::office::documents
