#pragma once

#include "UiFixture.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <QStringList>

namespace mivo::test {

// The sample tenant with the tables of the entry-form panels: folders, filings, custom
// fields, notes, number ranges and the history the commit hooks write.
class PanelTenant : public UiTenant {
protected:
    void SetUp() override;
    qint64 folder(const QString& key, const QString& parent, const QString& text, int type, qint64 plant = 0,
                  bool lohne = false, bool single = false);
    void numberRange(const QString& key);
    qint64 field(const QString& caption, int kind, int type);
    void choices(qint64 fieldId, const QString& lines, bool restricted);
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }
    // Rights by key: every key sees and files unless listed.
    QStringList hidden, noFiling;
    ui::RightsCheck rights() {
        return [this](const QString& key, int right) {
            return !((right == ui::kRightSee && hidden.contains(key)) ||
                     (right == ui::kRightFile && noFiling.contains(key)) || (right == ui::kRightNew && noFiling.contains(key)));
        };
    }
};

}  // namespace mivo::test
