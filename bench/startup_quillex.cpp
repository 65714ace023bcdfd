// The editor's start-up until its source view has painted.
#include "PaintProbe.h"
#include "editor/SourceEditor.h"
#include "shell/Application.h"
#include "shell/TMainForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    PrepareApplication();
    QApplication app(argc, argv);
    SetUpApplication();
    TMainForm window;
    PaintProbe probe;
    window.SynMemo1->viewport()->installEventFilter(&probe);
    window.show();
    return QApplication::exec();
}
