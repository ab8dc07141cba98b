#include "zkterminal.h"

// Off by default: QT_LOGGING_RULES="access.zk.debug=true" shows every line in and out.
Q_LOGGING_CATEGORY(lcZk, "access.zk", QtInfoMsg)
