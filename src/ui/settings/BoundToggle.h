#pragma once

#include "WrappingToggle.h"

#include <QObject>

// A check box bound both ways to a bool property of an observable object:
// it shows the property, writes every change by the user straight back and
// follows changes announced by `changed`.
template <typename Model, typename Changed>
WrappingToggle* boundToggle(const QString& text, Model& model, bool (Model::*read)() const, void (Model::*write)(bool),
                       Changed changed)
{
    auto* toggle = new WrappingToggle(text);
    toggle->setChecked((model.*read)());
    QObject::connect(toggle, &WrappingToggle::toggled, &model, [&model, write](bool on) { (model.*write)(on); });
    QObject::connect(&model, changed, toggle, [toggle, &model, read] { toggle->setChecked((model.*read)()); });
    return toggle;
}
