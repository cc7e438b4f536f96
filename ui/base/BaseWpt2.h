#pragma once

#include "ui/base/RichTextEdit.h"

#include <QWidget>

namespace mivo::ui {

class Binder;

// Rich-text editor container: the caller names the memo of the RTF and, optionally, the memos
// of the HTML and plain copies, all on one cursor; the inner editor writes them on every change.
class BaseWpt2 : public QWidget {
    Q_OBJECT
public:
    explicit BaseWpt2(QWidget* parent = nullptr);

    void setControlSource(Binder& binder, const QString& alias, const QString& field,
                          const QString& htmlField = {}, const QString& plainField = {});
    bool onChangeText() { return basewpt1->onChangeText(); }
    bool command(const QString& name, const QVariant& value) { return basewpt1->command(name, value); }

    RichTextEdit* const basewpt1;
};

}  // namespace mivo::ui
