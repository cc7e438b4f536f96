#include "office/mail/ImapKonto.h"

#include <QRegularExpression>
#include <QUrl>


namespace mivo::office::mail {

namespace {

// Folder names and message ids go into commands: only what cannot end or quote a command.
bool sicher(const QString& s) {
    return !s.isEmpty() && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\\')) &&
           !s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n'));
}

QList<qint64> zahlen(const QByteArray& antwort, const char* kennung) {
    QList<qint64> out;
    for (const QByteArray& zeile : antwort.split('\n')) {
        const QByteArray z = zeile.trimmed();
        const QByteArray kopf = QByteArray("* ") + kennung;
        if (!z.startsWith(kopf))
            continue;
        for (const QByteArray& t : z.mid(kopf.size()).split(' ')) {
            bool ok = false;
            const qint64 v = t.toLongLong(&ok);
            if (ok)
                out << v;
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

ImapKonto::ImapKonto(ImapZugang z) : z_(std::move(z)), a_(serverAdresse(z_.server, 143, 993)) {}

QByteArray ImapKonto::url(const QString& ordner, const QByteArray& zusatz) const {
    return basisUrl("imap", a_) + QUrl::toPercentEncoding(ordner) + zusatz;
}

void ImapKonto::setzen() {
    handle_.zuruecksetzen();
    CURL* c = handle_.get();
    grundeinstellungen(c, "imap", a_, true);
    curl_easy_setopt(c, CURLOPT_USERNAME, z_.benutzer.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, z_.kennwort.toUtf8().constData());
}

ImapAntwort<QByteArray> ImapKonto::befehl(const QString& ordner, const QByteArray& kommando) {
    ImapAntwort<QByteArray> r;
    if (!ordner.isEmpty() && !sicher(ordner)) {
        r.fehler = QStringLiteral("Der Ordnername \"%1\" ist ungültig.").arg(ordner);
        return r;
    }
    setzen();
    CURL* c = handle_.get();
    curl_easy_setopt(c, CURLOPT_URL, url(ordner).constData());
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, kommando.constData());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &sammeln);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.wert);
    if (const CURLcode rc = curl_easy_perform(c); rc != CURLE_OK)
        r.fehler = curlFehler(rc, a_.host, handle_.fehlertext());
    return r;
}

ImapAntwort<QStringList> ImapKonto::ordner() {
    ImapAntwort<QStringList> r;
    const auto a = befehl({}, "LIST \"\" \"*\"");
    r.fehler = a.fehler;
    static const QRegularExpression zeile(QStringLiteral(R"re(^\* LIST \([^)]*\) (?:"[^"]*"|NIL) (?:"((?:[^"\\]|\\.)*)"|(\S+))\s*$)re"));
    for (const QByteArray& z : a.wert.split('\n')) {
        const auto m = zeile.match(QString::fromUtf8(z.trimmed()));
        if (m.hasMatch())
            r.wert << (m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2));
    }
    return r;
}

QString ImapKonto::ordnerAnlegen(const QString& name) {
    if (!sicher(name))
        return QStringLiteral("Der Ordnername \"%1\" ist ungültig.").arg(name);
    const auto liste = ordner();
    if (!liste.ok())
        return liste.fehler;
    if (liste.wert.contains(name))
        return {};
    return befehl({}, "CREATE \"" + name.toUtf8() + '"').fehler;
}

ImapAntwort<qint64> ImapKonto::ablegen(const QByteArray& eml, const QString& messageId, bool gehalten) {
    ImapAntwort<qint64> r;
    if (!sicher(messageId)) {
        r.fehler = QStringLiteral("Die Nachrichtenkennung ist ungültig.");
        return r;
    }
    if (r.fehler = ordnerAnlegen(z_.postausgang); !r.ok())
        return r;
    setzen();
    CURL* c = handle_.get();
    Hochladen quelle{&eml};
    curl_easy_setopt(c, CURLOPT_URL, url(z_.postausgang).constData());
    hochladenSetzen(c, quelle);
    if (const CURLcode rc = curl_easy_perform(c); rc != CURLE_OK) {
        r.fehler = curlFehler(rc, a_.host, handle_.fehlertext());
        return r;
    }
    // APPEND reports no UID through libcurl: the item is found again by its Message-ID.
    const auto suche = befehl(z_.postausgang, "UID SEARCH HEADER Message-ID \"" + messageId.toUtf8() + '"');
    const QList<qint64> uids = zahlen(suche.wert, "SEARCH");
    if (!suche.ok() || uids.isEmpty()) {
        r.fehler = suche.ok() ? QStringLiteral("Die abgelegte Mail wurde im Postausgang nicht wiedergefunden.") : suche.fehler;
        return r;
    }
    r.wert = uids.last();
    r.fehler = halten(z_.postausgang, r.wert, gehalten);
    return r;
}

ImapAntwort<QList<qint64>> ImapKonto::eintraege(const QString& ordner) {
    // libcurl keeps a folder selected on its connection and skips SELECT for the same folder; a
    // fresh SELECT lets the server show what other connections stored since.
    if (!sicher(ordner))
        return {{}, QStringLiteral("Der Ordnername \"%1\" ist ungültig.").arg(ordner)};
    if (const auto neu = befehl({}, "SELECT \"" + ordner.toUtf8() + '"'); !neu.ok())
        return {{}, neu.fehler};
    const auto a = befehl(ordner, "UID SEARCH ALL");
    return {zahlen(a.wert, "SEARCH"), a.fehler};
}

ImapAntwort<QByteArray> ImapKonto::lesen(const QString& ordner, qint64 uid) {
    ImapAntwort<QByteArray> r;
    if (!sicher(ordner)) {
        r.fehler = QStringLiteral("Der Ordnername \"%1\" ist ungültig.").arg(ordner);
        return r;
    }
    setzen();
    CURL* c = handle_.get();
    curl_easy_setopt(c, CURLOPT_URL, url(ordner, ";UID=" + QByteArray::number(uid)).constData());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &sammeln);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.wert);
    if (const CURLcode rc = curl_easy_perform(c); rc != CURLE_OK)
        r.fehler = curlFehler(rc, a_.host, handle_.fehlertext());
    return r;
}

ImapAntwort<QStringList> ImapKonto::flags(const QString& ordner, qint64 uid) {
    ImapAntwort<QStringList> r;
    const auto a = befehl(ordner, "UID FETCH " + QByteArray::number(uid) + " (FLAGS)");
    r.fehler = a.fehler;
    static const QRegularExpression f(QStringLiteral(R"re(FLAGS \(([^)]*)\))re"));
    const auto m = f.match(QString::fromUtf8(a.wert));
    if (m.hasMatch())
        r.wert = m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return r;
}

QString ImapKonto::halten(const QString& ordner, qint64 uid, bool gehalten) {
    return befehl(ordner, "UID STORE " + QByteArray::number(uid) + (gehalten ? " +FLAGS (\\Draft)" : " -FLAGS (\\Draft)")).fehler;
}

QString ImapKonto::loeschen(const QString& ordner, qint64 uid) {
    if (QString f = befehl(ordner, "UID STORE " + QByteArray::number(uid) + " +FLAGS (\\Deleted)").fehler; !f.isEmpty())
        return f;
    return befehl(ordner, "UID EXPUNGE " + QByteArray::number(uid)).fehler;  // others marked deleted stay
}

}  // namespace mivo::office::mail
