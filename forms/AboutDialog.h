#pragma once

// The About dialog: the logo, fixed texts and an OK button.

#include "toolkit/Form.h"

#include <memory>

namespace Ui {
class AboutDialog;
}

class AboutDialog : public toolkit::Form {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent);
    ~AboutDialog() override;

private:
    std::unique_ptr<Ui::AboutDialog> ui_;
};
