#pragma once

#include "tests/stock/postings/PostingsFixture.h"

#include <QMap>
#include <QString>

namespace mivo::test {

// The posting fixture with the stocktaking tables beside the stock tables.
class InventoryTest : public PostingsTest {
protected:
    void SetUp() override;
};

// The cells of the first sheet of an XLSX workbook, by reference ("A1"): the text, the number
// as written, or "=" and the formula.
QMap<QString, QString> zellenLesen(const QString& pfad);

}  // namespace mivo::test
