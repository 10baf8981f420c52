#include "ui/dialogs/webmotoru.h"

#include <QCoreApplication>

#include <unistd.h>

void webMotoruHazirla() {
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The engine shares its OpenGL contexts with the windows; this must be said before the
    // application object exists (later it changes nothing).
    if (!QCoreApplication::instance()) QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
