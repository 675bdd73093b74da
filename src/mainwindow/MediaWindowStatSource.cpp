/*
 * Forwards each question to the media window and answers for it while the pointer is null: nothing
 * loaded, both times 0, no fake play, and a new flag value is dropped.
 */
#include "mainwindow/MediaWindowStatSource.h"

#include "media/MediaDlg.h"

bool MediaWindowStatSource::isMediaLoaded() const {
  return mediaWindow && mediaWindow->isMediaLoaded();
}
long MediaWindowStatSource::getCurTime() const { return mediaWindow ? mediaWindow->getCurTime() : 0; }
long MediaWindowStatSource::getMaxTime() const { return mediaWindow ? mediaWindow->getMaxTime() : 0; }
bool MediaWindowStatSource::isFakeplay() const { return mediaWindow && mediaWindow->isFakeplay(); }
void MediaWindowStatSource::setFakeplay(bool on) {
  if (mediaWindow) mediaWindow->setFakeplay(on);
}
