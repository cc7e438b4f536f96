// The purchase take-over's mail item reads a saved mail with the one mail reader: the body and
// every attached file, which it writes where the take-over asks.
#include "masters/EmlMail.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace mivo::masters {
namespace {

const QByteArray kMail =
    "From: einkauf@lieferant.de\r\n"
    "Subject: Auftragsbest=?utf-8?Q?=C3=A4?=tigung\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: multipart/mixed; boundary=\"B\"\r\n"
    "\r\n"
    "--B\r\n"
    "Content-Type: text/plain; charset=utf-8\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "\r\n"
    "Anbei die Best=C3=A4tigung.\r\n"
    "--B\r\n"
    "Content-Type: application/pdf; name=\"ab.pdf\"\r\n"
    "Content-Disposition: attachment; filename*=utf-8''Best%C3%A4tigung.pdf\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "\r\n"
    "JVBERi0xLjQK\r\n"
    "--B--\r\n";

TEST(EmlMail, TheBodyAndEveryAttachedFileOfASavedMail) {
    EmlMail mail;
    mail.setzen(kMail);
    EXPECT_EQ(mail.text(), QStringLiteral("Anbei die Bestätigung."));
    ASSERT_EQ(mail.anhaenge().size(), 1u);
    EXPECT_EQ(mail.anhaenge().front()->dateiname(), QStringLiteral("Bestätigung.pdf")) << "the RFC 2231 name wins";
    QTemporaryDir dir;
    const QString ziel = dir.filePath(QStringLiteral("kopie.pdf"));
    QString fehler;
    ASSERT_TRUE(mail.anhaenge().front()->speichernUnter(ziel, &fehler)) << fehler.toStdString();
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4\n"));
    EXPECT_FALSE(mail.anhaenge().front()->speichernUnter(dir.filePath(QStringLiteral("fehlt/kopie.pdf")), &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("lässt sich nicht schreiben")));
    EXPECT_FALSE(mail.laden(dir.filePath(QStringLiteral("keine.eml"))));
}

}  // namespace
}  // namespace mivo::masters
