/*
 * Holds the helpers the automixer page, columns and tiles share: contexts that tie table rows to
 * this unit's mixer, the rule for which channels appear, and picture loading.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/AMMParts.h"

#include "Oru-Core/Components/Controls/UserControlMeter.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

namespace AMMParts
{
QWidget* MakeMeter(QWidget* parent, const sFormRow&)
{
    return new cUserControlMeter(parent);
}

sFormRowContext MixerContext(cExternalControllerInterface* manager)
{
    sFormRowContext context;
    if (const cChannelModelConfiguration* configuration = cChannelModelConfiguration::Current())
    {
        context.mEnginePrefix = QByteArray::fromStdString(configuration->UnitPathPrefix());
    }
    context.mManager = manager;
    return context;
}

sFormRowContext InputContext(int input, cExternalControllerInterface* manager)
{
    sFormRowContext context = MixerContext(manager);
    context.mNumber = input;
    context.mTarget = [input](const sFormRow&, sFormRowBinding& binding, QByteArray&) {
        // Bypass is one parameter for the whole mixer and stays as it is. The others move up by
        // the input, so input 3's On switch binds kInputOn + 3.
        if (binding.mParameter == kBypass)
        {
            return false;
        }
        binding.mParameter = static_cast<UWORD>(binding.mParameter + input);
        return true;
    };
    return context;
}

bool HasColumn(const cChannel* channel)
{
    // A stereo pair is represented by its primary channel only. Null is allowed and has no column.
    return channel && channel->GetChannelStripType() != STRIP_NONE && (!channel->IsStereo() || channel->IsPrimary());
}

void SetPicture(cImageWidget* widget, cAMMImages* images, cAMMImages::ePicture picture)
{
    if (!widget || !images)
    {
        return;
    }
    const QImage image = images->Get(picture);
    widget->SetImage(image, 0);
    if (!image.isNull())
    {
        // An empty picture leaves the widget at its table size instead of shrinking it to nothing.
        widget->resize(image.size());
    }
}
} // namespace AMMParts
