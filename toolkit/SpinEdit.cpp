#include "toolkit/SpinEdit.h"

namespace toolkit {

SpinEdit::SpinEdit(int, int, int, int value, QWidget* parent) : QWidget(parent), value_(value) {}
int SpinEdit::value() const { return value_; }
QString SpinEdit::text() const { return QString::number(value_); }

} // namespace toolkit
