#pragma once

#include <QWidget>

namespace mivo::test {

// An entry form whose save succeeds or fails, counting the calls.
class EntryForm : public QWidget {
    Q_OBJECT
public:
    explicit EntryForm(bool saves) : saves_(saves) {}
    Q_INVOKABLE bool saveall() {
        ++saveCalls;
        return saves_;
    }
    int saveCalls = 0;

private:
    bool saves_;
};

}  // namespace mivo::test
