/*
 * Keeps the message as UTF-8, which message() decodes again.
 */
#include "platform/media/MediaError.h"

MediaError::MediaError(const QString& message)
    : std::runtime_error(message.toStdString())
{ }
