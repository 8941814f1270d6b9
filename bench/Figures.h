#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// Registry of benchmark figures: each source file adds its measurements
// with a static Figures::Registration.
class Figures
{
public:
    using Measure = std::function<QList<QPair<QString, QString>>()>;
    struct Registration
    {
        Registration(int order, Measure measure);
    };
    static QList<QPair<QString, QString>> collect();
};
