#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace mivo::office::archive {
class Archivclient;
}

namespace mivo::office::forms {

// What the customer archive forms reach outside the database; the program fills it from the
// mail server account, the archive client and the desktop, tests inject their own.
struct TobDienste {
    // The mail server's folder names; a German error when the server cannot be reached.
    std::function<QStringList(QString& fehler)> serverordner;
    // A server folder's messages; a German error when the folder cannot be opened.
    std::function<QList<QByteArray>(const QString& ordner, QString& fehler)> postfach;
    QString serverlogin;
    // Empty: "Archiv nicht verfügbar".
    std::function<std::shared_ptr<archive::Archivclient>()> archiv;
    // The local folder of saved messages; "" when the user cancels.
    std::function<QString(QWidget* eltern)> ablageWaehlen;
    // Runs a modal dialog; true on OK.
    std::function<bool(QDialog&)> zeigen;
    // Opens a file with the desktop's program.
    std::function<void(const QString& datei)> oeffnen;
    // Opens the browser, or the settings, for an address.
    std::function<void(qint64 adrid)> browserOeffnen;
    std::function<void(qint64 adrid)> einstellungenOeffnen;
};

}  // namespace mivo::office::forms
