#include "office/archive/Vorschau.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "masters/MailNachricht.h"
#include "office/archive/Kundenarchivliste.h"
#include "platform/office/Konverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace mivo::office::archive {

namespace {
// Long enough for a large document on a slow machine; a hanging converter is stopped.
constexpr int kWarteMs = 120000;

bool laufen(const QString& programm, const QStringList& argumente) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programm, argumente);
    if (!p.waitForStarted())
        return false;
    if (!p.waitForFinished(kWarteMs)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool istOfficedatei(const QString& endung) {
    static const QStringList endungen{QStringLiteral("DOC"), QStringLiteral("DOCX"), QStringLiteral("XLS"), QStringLiteral("XLSX"),
                                      QStringLiteral("PPT"), QStringLiteral("PPTX"), QStringLiteral("ODT"), QStringLiteral("ODS"),
                                      QStringLiteral("ODP"), QStringLiteral("RTF")};
    return endungen.contains(endung.toUpper());
}

QString lesbar(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}  // namespace

QStringList pdfSeiten(const QString& pdf, const QString& ordner, QString& fehler, int hoechstens) {
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (programm.isEmpty()) {
        fehler = frame::nichtVerfuegbarText("pdftoppm", QStringLiteral("Die PDF-Vorschau ist nicht verfügbar (pdftoppm fehlt)."));
        return {};
    }
    const QString praefix = QDir(ordner).filePath(QFileInfo(pdf).completeBaseName() + QStringLiteral("_seite"));
    // The absolute path cannot pass for an option.
    if (!laufen(programm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-l"),
                           QString::number(hoechstens), QFileInfo(pdf).absoluteFilePath(), praefix})) {
        fehler = QStringLiteral("Die PDF-Datei „%1“ lässt sich nicht anzeigen.").arg(QFileInfo(pdf).fileName());
        return {};
    }
    const QFileInfo p(praefix);
    QStringList seiten;
    for (const QString& name : QDir(p.absolutePath()).entryList({p.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
        seiten << QDir(p.absolutePath()).filePath(name);
    if (seiten.isEmpty())
        fehler = QStringLiteral("Die PDF-Datei „%1“ lässt sich nicht anzeigen.").arg(QFileInfo(pdf).fileName());
    return seiten;
}

QString alsPdf(const QString& datei, const QString& ordner, QString& fehler) {
    QString grund;
    const QString pdf = officefile::konvertieren(datei, QStringLiteral("pdf"), ordner, grund);
    if (pdf.isEmpty())
        fehler = officefile::officeProgramm().isEmpty()
                     ? frame::nichtVerfuegbarText("libreoffice",
                                                  QStringLiteral("Die Vorschau von Office-Dateien ist nicht verfügbar (LibreOffice fehlt)."))
                     : QStringLiteral("Die Datei „%1“ lässt sich nicht als PDF darstellen.").arg(QFileInfo(datei).fileName());
    return pdf;
}

QString anhangAblegen(const QString& emlDatei, int index, const QString& ordner, QString& fehler) {
    const auto m = masters::mailLesen(emlDatei, &fehler);
    if (!m)
        return {};
    if (index < 0 || index >= int(m->anhaenge.size())) {
        fehler = QStringLiteral("Der Anhang wurde nicht gefunden.");
        return {};
    }
    const masters::MailDatei& a = m->anhaenge[std::size_t(index)];
    // Only the name: a path in the mail must not lead outside the folder.
    QString name = QFileInfo(a.dateiname).fileName();
    if (name.isEmpty() || name == u"." || name == u"..")
        name = QStringLiteral("Anhang");
    QFile f(QDir(ordner).filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(a.inhalt) != a.inhalt.size()) {
        fehler = QStringLiteral("Der Anhang „%1“ lässt sich nicht speichern: %2").arg(name, f.errorString());
        return {};
    }
    return f.fileName();
}

Vorschau vorschauFuer(const Eintrag& e, const QString& datei, const QString& arbeitsordner) {
    Vorschau v;
    const QString endung = QFileInfo(datei).suffix().toUpper();
    if (e.art == kMail) {
        v.form = Vorschauform::Mail;
        v.von = e.von;
        v.an = e.an;
        v.text = e.text;
        if (!datei.isEmpty()) {
            QString fehler;
            if (const auto m = masters::mailLesen(datei, &fehler)) {
                v.html = m->text.isEmpty() ? m->html : QString();
                v.text = m->text;
                if (v.von.isEmpty())
                    v.von = m->absenderName;
                if (v.an.isEmpty())
                    v.an = m->empfaenger;
                for (const masters::MailDatei& a : m->anhaenge)
                    v.anhaenge << a.dateiname;
            } else {
                v.meldung = fehler;
            }
        }
        return v;
    }
    if (e.art == kText) {
        v.form = Vorschauform::Text;
        v.text = e.text.isEmpty() && !datei.isEmpty() ? lesbar(datei) : e.text;
        return v;
    }
    if (datei.isEmpty()) {
        if (!e.text.isEmpty()) {
            v.form = Vorschauform::Text;
            v.text = e.text;
        } else {
            v.meldung = kKeineVorschau;
        }
        return v;
    }
    if (e.art == kFax || e.art == kTiff || e.art == kBild) {
        v.form = Vorschauform::Bild;
        v.bilddatei = datei;
        return v;
    }
    if (e.art == kWeb) {
        v.form = Vorschauform::Html;
        v.html = lesbar(datei);
        return v;
    }
    QString pdf;
    if (endung == u"PDF")
        pdf = datei;
    else if (istOfficedatei(endung))
        pdf = alsPdf(datei, arbeitsordner, v.meldung);
    else if (endung == u"TXT") {
        v.form = Vorschauform::Text;
        v.text = lesbar(datei);
        return v;
    } else {
        v.meldung = kKeineVorschau;
        return v;
    }
    if (pdf.isEmpty())
        return v;
    v.seiten = pdfSeiten(pdf, arbeitsordner, v.meldung);
    if (!v.seiten.isEmpty())
        v.form = Vorschauform::Seiten;
    return v;
}

}  // namespace mivo::office::archive
