#include "vimble/core/Error.h"

namespace Vimble
{
namespace
{
thread_local U32 t_LastError = Error::Ok;
}

void Error::Set(U32 code)
{
    t_LastError = code < nb_err_max ? code : Unknown;
}

U32 Error::Get()
{
    return t_LastError;
}
} // namespace Vimble
