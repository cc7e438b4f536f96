#pragma once

#include "office/mail/Versandlauf.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::office::mail {

// The rules of the bulk mail and fax sender without its window.

// A recipient listed at opening: short name, address or number, reason, address id.
struct Empfaengerfehler {
    QString name;
    QString adresse;
    QString fehler;
    qint64 adrid = 0;
};

// The name a row shows: "such" when the row has it as text, else "adr_cmatch".
QString empfaengerName(const QVariantMap& zeile);

// Mail mode: rows whose address does not hold exactly one "@" or holds no ".", by name. They
// stay recipients (an empty address is skipped when sending).
std::vector<Empfaengerfehler> mailFehler(const QList<QVariantMap>& zeilen);
// Fax mode: the distinct rows without a number, by name; any of them keeps the form closed.
std::vector<Empfaengerfehler> faxFehler(const QList<QVariantMap>& zeilen);

// The checks of every send button, asked through the message box: an empty subject or text
// (Yes/No), then each attachment line without "{adressnr}" must name a file. False: no run.
bool sendenPruefen(const QString& betreff, const QString& text, const QStringList& anhangZeilen);

// A template of `emails`.
struct Vorlage {
    qint64 id = 0;
    QString betreff;
    QString text;
    QString anhang;
    QString absender;
};
// The templates in the order stored; only `nurId` when given.
QList<Vorlage> vorlagenLaden(db::Database& db, qint64 nurId = 0);
// Writes the template (a new one when its id is 0) through the commit pipeline; its id.
qint64 vorlageSpeichern(db::DataSession& session, const Vorlage& v);
void vorlageLoeschen(db::DataSession& session, qint64 id);

// The text a template shows: HTML as it stands, plain text in a fixed-width font with its line
// breaks kept.
QString anzeigeHtml(const QString& text);

// The page a template started from an attachment pattern carries: one inline picture.
inline const QString kMusterSeite = QStringLiteral("<html><body><img src=\"cid:myimgcid\"></body></html>");

// The run's recipients for the chosen mode as the run loop reads them (a fax run addresses the
// number in "email"); the subject "Fax" and the template unmerged for faxes.
QList<QVariantMap> faxEmpfaenger(const QList<QVariantMap>& zeilen);

// The fax run: per row with a number (blanks removed) the template's page, unmerged, as a fax
// image to the fax transport, with the hold question before each fax: Yes leaves it held in the
// transport's outbox, No sends it (a transport that cannot hold refuses a held one, named in the
// run). Attachment files are not faxed (noted). The run list has the subject "Fax" and the
// template text.
Laufergebnis faxSenden(const Vorlage& v, const QList<QVariantMap>& zeilen, const QString& ordner);

inline const QString kMailUngueltig = QStringLiteral("keine bzw. ungültige Mail-Adresse");
inline const QString kKeineFaxnummer = QStringLiteral("keine Fax-Nummer");

}  // namespace mivo::office::mail
