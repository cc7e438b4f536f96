/*
 * Prepares the database for the inventory tests and reads workbooks back for them. The tables are
 * created once per engine and process, and the stocktaking ones are emptied before each test, so
 * no test sees another's sheets. For a workbook, the shared strings are loaded before the sheet,
 * because its cells refer to them by index. The suite is instantiated here once for all the test
 * files that use the fixture.
 */
#include "tests/stock/inventory/InventoryFixture.h"

#include "tests/support/SchemaTables.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QXmlStreamReader>

#include <set>

namespace mivo::test {

void InventoryTest::SetUp() {
    // the shipped material forms, which the quantity calculation reads
    qputenv("MIVO_SHIPPED_DATA_DIR", QByteArrayLiteral(MIVO_SHIPPED_TABLES));
    PostingsTest::SetUp();
    // Lives as long as the process; insert() reports true only for the first test on an engine, so
    // the tables are created just once.
    static std::set<db::Engine> angelegt;
    if (angelegt.insert(GetParam()).second)
        createSchemaTables(db(), {"inventur", "invdetails", "katzuordnung", "kategorien", "nummern", "sperren", "person",
                                  "formsize", "columnsort", "waehrung", "preisgrp", "uiconfig"});
    for (const char* t : {"inventur", "invdetails", "katzuordnung"})
        db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
}

namespace {

// A missing or unreadable entry gives empty bytes, which the XML reader treats as the end: the
// cells stay empty and the comparison in the test fails.
QByteArray eintrag(QuaZip& zip, const QString& name) {
    if (!zip.setCurrentFile(name))
        return {};
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

}  // namespace

QMap<QString, QString> zellenLesen(const QString& pfad) {
    QMap<QString, QString> out;
    QuaZip zip(pfad);
    if (!zip.open(QuaZip::mdUnzip))
        return out;
    QStringList gemeinsam;
    {
        QXmlStreamReader x(eintrag(zip, QStringLiteral("xl/sharedStrings.xml")));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si")
                gemeinsam << x.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    QXmlStreamReader x(eintrag(zip, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, typ;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"c") {
            ref = x.attributes().value(QStringLiteral("r")).toString();
            typ = x.attributes().value(QStringLiteral("t")).toString();
        } else if (x.name() == u"f") {
            // A formula comes before its cached value within the cell; once it is stored, the v
            // branch skips that value.
            out[ref] = QLatin1Char('=') + x.readElementText();
        } else if (x.name() == u"v" && !out.contains(ref)) {
            const QString v = x.readElementText();
            out[ref] = typ == u"s" ? gemeinsam.value(v.toInt()) : v;
        } else if (x.name() == u"t" && typ == u"inlineStr") {
            out[ref] = x.readElementText();
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Engines, InventoryTest, ::testing::ValuesIn(engines()), EngineParamName());
// The posting fixture's own suite has no cases in this binary.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PostingsTest);

}  // namespace mivo::test
