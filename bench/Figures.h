#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

// Registry of benchmark figures: each source file adds its measurements
// with a static Figures::Registration, under a name by which the program's
// arguments pick them ("karvo_bench project editor").
class Figures
{
public:
    using Measure = std::function<QList<QPair<QString, QString>>()>;
    struct Registration
    {
        Registration(int order, const char *name, Measure measure);
    };
    // The figures of the measurements named, or of all with no names.
    static QList<QPair<QString, QString>> collect(const QStringList &names = {});
};
