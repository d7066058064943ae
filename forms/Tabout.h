#pragma once

// The About dialog.

#include "toolkit/Form.h"

class QLabel;

namespace toolkit {
class BitBtn;
class Label;
class Panel;
} // namespace toolkit

class Tnvjgy : public toolkit::Form {
    Q_OBJECT

public:
    explicit Tnvjgy(QWidget* parent);

    toolkit::Panel* Pnl1;
    QLabel* Logopic;
    toolkit::Label* Label3;
    toolkit::Label* Label4;
    toolkit::Label* Label1;
    toolkit::Label* Label2;
    toolkit::Panel* Panel1;
    toolkit::BitBtn* BitBtn;
};
