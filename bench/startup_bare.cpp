// The peer: a main window holding one editor with the HTML lexer, nothing else.
#include "PaintProbe.h"

#include <QApplication>
#include <QMainWindow>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QMainWindow window;
    auto *editor = new QsciScintilla(&window);
    editor->setLexer(new QsciLexerHTML(editor));
    window.setCentralWidget(editor);
    window.resize(1000, 700);
    PaintProbe probe;
    editor->viewport()->installEventFilter(&probe);
    window.show();
    return QApplication::exec();
}
