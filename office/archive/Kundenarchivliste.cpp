#include "office/archive/Kundenarchivliste.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "masters/MailNachricht.h"
#include "office/archive/Archivclient.h"
#include "office/archive/Kundenarchivverweise.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>
#include <exception>

namespace mivo::office::archive {

namespace A = mivo::fields::adresse;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
constexpr qint64 kErsterTreffer = 0x10000000;
constexpr qint64 kHoechsterEintrag = 100000;

QDate archivdatum(const QString& text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy")); }
}  // namespace

int artNachEndung(const QString& endung) {
    const QString e = endung.toUpper();
    if (e == u"TIF" || e == u"TIFF")
        return kTiff;
    if (e == u"DOC")
        return kWord;
    if (e == u"XLS")
        return kExcel;
    if (e == u"PDF")
        return kPdf;
    if (e == u"MSG" || e == u"EML")
        return kMail;
    if (e == u"TXT")
        return kText;
    static const QStringList bilder{QStringLiteral("BMP"), QStringLiteral("DIB"), QStringLiteral("GIF"), QStringLiteral("JPG"),
                                    QStringLiteral("JPE"), QStringLiteral("JPEG"), QStringLiteral("JFIF"), QStringLiteral("ICO"),
                                    QStringLiteral("WMF"), QStringLiteral("EXIF"), QStringLiteral("PNG")};
    if (bilder.contains(e))
        return kBild;
    if (e == u"HTM" || e == u"HTML" || e == u"MHT" || e == u"CHM")
        return kWeb;
    if (e == u"PPT")
        return kPraesentation;
    return kSonstige;
}

Kundenarchivliste::Kundenarchivliste(db::DataSession& s, qint64 adrid, Kundenarchivquellen q)
    : s_(s), adrid_(adrid), q_(std::move(q)), temp_(std::make_unique<QTemporaryDir>()) {}

QString Kundenarchivliste::ablage(const QString& name) const {
    return QDir(temp_->path()).filePath(QFileInfo(name).fileName());
}

QString Kundenarchivliste::vorschaudatei(const QString& datei, bool lokal) const {
    const QFileInfo fi(datei);
    if (datei.isEmpty() || !fi.isFile())
        return {};
    if (!lokal)
        return fi.absoluteFilePath();
    const QString kopie = ablage(fi.fileName());
    QFile::remove(kopie);
    return QFile::copy(fi.absoluteFilePath(), kopie) ? kopie : fi.absoluteFilePath();
}

bool Kundenarchivliste::lesen() {
    eintraege_.clear();
    gelesen_.clear();
    meldungen_.clear();
    if (!s_.isOpen(n(kVerweisAlias)))
        verweiseOeffnen(s_, adrid_);
    if (q_.archiv)
        automatischVerknuepfen();
    int gezaehlt = 0;
    for (const Verweis& v : verweise(*s_.cursor(n(kVerweisAlias)), adrid_)) {
        if (v.id.isEmpty())
            continue;
        switch (v.typ) {
        case kPostfachordner: {
            QString fehler;
            const QList<QByteArray> mails = q_.postfach ? q_.postfach(v.id, fehler) : QList<QByteArray>{};
            if (!q_.postfach)
                fehler = frame::nichtVerfuegbarText("postfach", QStringLiteral("Mailserver nicht verfügbar"));
            if (!fehler.isEmpty()) {
                const QString frage = QStringLiteral("Das Archiv %1 konnte nicht geöffnet werden !\rMöchten Sie den Verweis darauf löschen ?").arg(v.id);
                if (q_.verweisLoeschen && q_.verweisLoeschen(frage)) {
                    try {
                        verweisLoeschen(s_, adrid_, kPostfachordner, v.id);
                        s_.cursor(n(kVerweisAlias))->requery();
                    } catch (const std::exception& e) {
                        meldungen_ << QStringLiteral("Der Verweis auf %1 ließ sich nicht löschen: %2").arg(v.id, QString::fromUtf8(e.what()));
                    }
                }
                break;
            }
            ++gezaehlt;
            int nr = 0;
            for (const QByteArray& m : mails) {
                QFile f(ablage(QStringLiteral("server%1_%2.eml").arg(eintraege_.size()).arg(++nr)));
                if (f.open(QIODevice::WriteOnly) && f.write(m) == m.size()) {
                    f.close();
                    mailAufnehmen(f.fileName(), QStringLiteral("TOB"));
                }
            }
            break;
        }
        case kOrdnerarchiv:
            ++gezaehlt;
            if (!q_.archiv)
                meldungen_ << frame::nichtVerfuegbarText("archiv", QStringLiteral("Archiv nicht verfügbar"));
            else if (v.id.toLongLong() > 0)
                ordnerLesen(v.id.toLongLong(), true);
            break;
        case kMailablage:
            ++gezaehlt;
            ablageLesen(v.id);
            break;
        default:
            break;
        }
    }
    std::stable_sort(eintraege_.begin(), eintraege_.end(), [](const Eintrag& a, const Eintrag& b) { return a.datum > b.datum; });
    meldungen_.removeDuplicates();
    return !(eintraege_.isEmpty() && gezaehlt == 0);
}

QList<Eintrag> Kundenarchivliste::ebene(qint64 ordner) const {
    QList<Eintrag> out;
    for (const Eintrag& e : eintraege_)
        if (e.ebene == ordner)
            out << e;
    return out;
}

qint64 Kundenarchivliste::elternebene(qint64 ordner) const {
    for (const Eintrag& e : eintraege_)
        if (e.art == kOrdner && e.id == ordner)
            return e.ebene;
    return 0;
}

void Kundenarchivliste::mailAufnehmen(const QString& datei, const QString& quelle) {
    QString fehler;
    const auto m = masters::mailLesen(datei, &fehler);
    if (!m) {
        meldungen_ << fehler;
        return;
    }
    Eintrag e;
    e.art = kMail;
    e.typ = QStringLiteral("EML");
    e.quelle = quelle;
    e.betreff = m->betreff.trimmed();
    e.von = m->absenderName;
    e.an = m->empfaenger;
    e.text = m->text;
    e.datei = datei;
    e.datum = m->empfangen.isValid() ? m->empfangen.date() : QFileInfo(datei).lastModified().date();
    eintraege_ << e;
}

void Kundenarchivliste::ablageLesen(const QString& ordner) {
    const QDir dir(ordner);
    if (!dir.exists()) {
        meldungen_ << QStringLiteral("Der Ordner %1 wurde nicht gefunden").arg(ordner);
        return;
    }
    for (const QString& name : dir.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name))
        mailAufnehmen(dir.filePath(name), QStringLiteral("OUT"));
}

// An address without an archive folder gets the folder the archive finds under its short name.
void Kundenarchivliste::automatischVerknuepfen() {
    for (const Verweis& v : verweise(*s_.cursor(n(kVerweisAlias)), adrid_))
        if (v.typ == kOrdnerarchiv && !v.id.isEmpty())
            return;
    db::Database& db = s_.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::adr_cmatch, A::kTable, A::adr_nid), {adrid_});
    if (!q.next())
        return;
    try {
        q_.archiv->prepareObjectEx(0, 0, 0);
        q_.archiv->setObjShort(q.value(0).toString().trimmed());
        if (q_.archiv->doInvisibleSearch() != 1)
            return;
        const qint64 id = q_.archiv->getEntryId(kErsterTreffer);
        if (id <= 0)
            return;
        verweisAnlegen(s_, adrid_, kOrdnerarchiv, QString::number(id), {});
        s_.cursor(n(kVerweisAlias))->requery();
    } catch (const std::exception&) {
        meldungen_ << QStringLiteral("Archiv konnte nicht geöffnet werden");
    }
}

bool Kundenarchivliste::schonGelistet(qint64 id) const {
    return std::any_of(eintraege_.begin(), eintraege_.end(),
                       [id](const Eintrag& e) { return e.quelle == u"ELO" && e.id == id && e.art != kEbeneHoeher; });
}

void Kundenarchivliste::ordnerLesen(qint64 ordner, bool oben) {
    if (!q_.archiv || ordner <= 0 || gelesen_.contains(ordner))
        return;
    gelesen_ << ordner;
    // A linked folder lists its content at the top; a sub-folder's content is a level of its own.
    const qint64 ebene = oben ? 0 : ordner;
    try {
        Archivclient& a = *q_.archiv;
        a.gotoId(-ordner);
        QList<qint64> ids;
        for (qint64 i = 0; i <= kHoechsterEintrag; ++i) {
            const qint64 id = a.getEntryId(i);
            if (id < 1)
                break;
            ids << id;
        }
        for (qint64 id : ids) {
            if (schonGelistet(id))
                continue;
            a.prepareObjectEx(id, 0, 0);
            Eintrag e;
            e.id = id;
            e.quelle = QStringLiteral("ELO");
            e.ebene = ebene;
            e.betreff = a.objShort().trimmed();
            e.text = a.objmemo().trimmed();
            if (a.objtypeex() < 254) {
                e.art = kOrdner;
                e.typ = QStringLiteral("---");
                e.datum = archivdatum(a.objIDate());
            } else {
                e.datei = a.getdocumentpath(id, 0).trimmed();
                e.typ = QFileInfo(e.datei).suffix().toUpper();
                e.art = artNachEndung(e.typ);
                e.datum = archivdatum(a.objXDate());
                if (e.art == kText) {
                    QFile f(e.datei);
                    if (f.open(QIODevice::ReadOnly))
                        e.text = QString::fromUtf8(f.readAll());
                    e.datei.clear();
                    e.typ = QStringLiteral("TXT");
                }
            }
            eintraege_ << e;
        }
    } catch (const std::exception&) {
        meldungen_ << QStringLiteral("Archiv konnte nicht geöffnet werden");
        return;
    }
    if (ebene != 0) {
        Eintrag hoch;
        hoch.art = kEbeneHoeher;
        hoch.betreff = QStringLiteral("Ebene höher");
        hoch.typ = QStringLiteral("---");
        hoch.quelle = QStringLiteral("ELO");
        hoch.ebene = ebene;
        eintraege_ << hoch;
    }
}

}  // namespace mivo::office::archive
