/*
 * Serves the asset origin from the in-memory page files through a WebKit URI scheme handler.
 * registerOn installs the handler with this object as its data and marks the scheme secure and
 * CORS-enabled. Each request then goes through answer, which accepts only the asset host with no
 * explicit port and looks up the path. It replies with a not-found error, or with a 200 response
 * carrying the file and its content type, plus the content security policy for HTML files.
 */
#include "window/gtk/asset_scheme.hpp"

#include <libsoup/soup.h>

#include <memory>

#include "app_identity.hpp"
#include "window/gtk/gobject_ptr.hpp"

namespace talvor::fenetre {

void AssetScheme::registerOn(WebKitWebContext* context) {
  const std::string scheme(kSchemeAssets);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), &AssetScheme::onRequest, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

void AssetScheme::onRequest(WebKitURISchemeRequest* request, gpointer self) {
  static_cast<const AssetScheme*>(self)->answer(request);
}

void AssetScheme::answer(WebKitURISchemeRequest* request) const {
  // Only talvor://app is the page's origin; any other host of the scheme is not ours.
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_ENCODED, nullptr);
  const bool ourHost = parsed && g_strcmp0(g_uri_get_host(parsed), std::string(kHoteAssets).c_str()) == 0 &&
                       g_uri_get_port(parsed) == -1;
  std::string path = parsed ? g_uri_get_path(parsed) : "";
  if (parsed) g_uri_unref(parsed);

  std::optional<ServedAsset> asset;
  if (ourHost) asset = assets_.find(path);
  if (!asset) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Ressource introuvable");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }

  // The bytes are moved to the heap so GBytes can point at them without a copy; the free function
  // deletes the string once the last reference is dropped.
  auto* bytes = new std::string(std::move(asset->bytes));
  GBytes* body = g_bytes_new_with_free_func(
      bytes->data(), bytes->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, bytes);
  auto stream = adopt(g_memory_input_stream_new_from_bytes(body));
  const gint64 length = static_cast<gint64>(g_bytes_get_size(body));
  // The length is read before this reference is released; the stream holds its own reference to
  // the bytes.
  g_bytes_unref(body);

  auto response = adopt(webkit_uri_scheme_response_new(stream.get(), length));
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  webkit_uri_scheme_response_set_content_type(response.get(), asset->contentType.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", asset->contentType.c_str());
  if (asset->isHtml()) soup_message_headers_append(headers, "Content-Security-Policy", csp_.c_str());
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace talvor::fenetre
