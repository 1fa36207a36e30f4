-- wrk script: every request is a new upsert (fresh op_uuid and record id) with the session token
-- given after "--"; counts the answers 200 (accepted changes) and the others.
local fils = {}
-- Defaults for the main state, where wrk calls request() once to check it.
numero, jeton, compteur, acceptes, autres = 0, "", 0, 0, 0

function setup(thread)
  thread:set("numero", #fils)
  table.insert(fils, thread)
end

function init(args)
  jeton = args[1]
  compteur = 0
  acceptes = 0
  autres = 0
  math.randomseed(os.time() * 1000 + numero)
end

function request()
  compteur = compteur + 1
  local cle = string.format("banc-%d-%d-%08x", numero, compteur, math.random(0, 0x7fffffff))
  local corps = '{"type":"upsert","table":"caisse_velisa","op_uuid":"' .. cle ..
      '","record":{"id":"' .. cle .. '","numero_piece":"CAI-' .. compteur ..
      '","type_mouvement":"Entrée (Offrande / Don)","montant_mvt":5000,"statut":"Validée"}}'
  return wrk.format("POST", "/api/wifi/mutate", {
    ["Authorization"] = "Bearer " .. jeton,
    ["Content-Type"] = "application/json",
    ["Connection"] = "close",
  }, corps)
end

function response(status, headers, body)
  if status == 200 then acceptes = acceptes + 1 else autres = autres + 1 end
end

function done(summary, latency, requests)
  local a, o = 0, 0
  for _, f in ipairs(fils) do
    a = a + f:get("acceptes")
    o = o + f:get("autres")
  end
  io.write(string.format("ACCEPTES %d AUTRES %d\n", a, o))
end
